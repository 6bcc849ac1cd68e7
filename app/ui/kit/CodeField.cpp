/*
 * Paints a row of rounded cells for a code held by CodeFieldModel. Key presses feed the model
 * (insert, backspace) or ask to submit. The model's textChanged drives the repaint, the
 * accessibility value event and the widget's own textChanged. A factory installed once exposes the
 * widget to screen readers as editable text whose value is the code.
 */
#include "CodeField.h"

#include "accounts/CodeFieldModel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>

namespace zelvo {
namespace {

constexpr int cellSize = 56;
constexpr int cellGap = 12;
const QColor outline(0x00, 0xA6, 0x51);

// A screen reader meets the cells as one field to type into, whose value is the code so far.
class AccessibleCodeField : public QAccessibleWidget {
public:
    explicit AccessibleCodeField(CodeField* field)
        : QAccessibleWidget(field, QAccessible::EditableText), field_(field) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return field_->text();
        return QAccessibleWidget::text(kind);
    }

private:
    CodeField* field_;
};

// Null is returned for every other class, so Qt builds its usual interfaces for them.
QAccessibleInterface* accessibleCodeField(const QString& className, QObject* object) {
    if (className != QLatin1String(CodeField::staticMetaObject.className()))
        return nullptr;
    auto* field = qobject_cast<CodeField*>(object);
    return field ? new AccessibleCodeField(field) : nullptr;
}

} // namespace

CodeField::CodeField(const QString& accessibleName, const QColor& textColor, QWidget* parent)
    : QWidget(parent), model_(new CodeFieldModel(this)), textColor_(textColor) {
    // The static local with the comma operator installs the factory once per process, on the first
    // construction.
    static const bool accessibleRoleInstalled =
        (QAccessible::installFactory(&accessibleCodeField), true);
    Q_UNUSED(accessibleRoleInstalled);
    setObjectName(QStringLiteral("codeField"));
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    // Input methods are off so that typed characters arrive as key events carrying their text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With five cells the fixed size is 5 × 56 + 4 × 12 = 328 by 56.
    setFixedSize(sizeHint());
    connect(model_, &CodeFieldModel::textChanged, this, [this](const QString& text) {
        // The description and the value-change event both carry the new code, so assistive tools
        // see it as it changes.
        setAccessibleDescription(text);
        QAccessibleValueChangeEvent changed(this, text);
        QAccessible::updateAccessibility(&changed);
        update();
        Q_EMIT textChanged(text);
    });
}

QString CodeField::text() const {
    return model_->text();
}

QSize CodeField::sizeHint() const {
    const int cells = CodeFieldModel::cellCount;
    return QSize(cells * cellSize + (cells - 1) * cellGap, cellSize);
}

void CodeField::keyPressEvent(QKeyEvent* event) {
    // Pasted text goes to the model as typed text does; which characters it keeps is the model's
    // rule.
    if (event->matches(QKeySequence::Paste)) {
        model_->insert(QApplication::clipboard()->text());
    } else if (event->key() == Qt::Key_Backspace) {
        model_->backspace();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT submitted();
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        model_->insert(event->text());
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CodeField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont digits = font();
    digits.setPixelSize(28);
    digits.setBold(true);
    painter.setFont(digits);
    const QString text = model_->text();
    for (int cell = 0; cell < CodeFieldModel::cellCount; ++cell) {
        // Each box is inset by 1 px so the outline's stroke is not cut at the widget's edge; cell
        // n starts at n × 68 + 1.
        const QRectF box(cell * (cellSize + cellGap) + 1, 1, cellSize - 2, cellSize - 2);
        // The highlighted cell is the next empty one, or the last cell once all are filled; with
        // three digits typed it is cell 3. The highlight shows only while the field has focus.
        const bool current =
            hasFocus() && cell == qMin(int(text.size()), CodeFieldModel::cellCount - 1);
        painter.setPen(QPen(outline, current ? 3 : 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, 8, 8);
        if (cell < text.size()) {
            painter.setPen(textColor_);
            painter.drawText(box, Qt::AlignCenter, text.mid(cell, 1));
        }
    }
}

// Focus changes repaint because the highlighted outline depends on hasFocus.
void CodeField::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void CodeField::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

} // namespace zelvo
