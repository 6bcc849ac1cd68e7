/*
 * Draws a checkable button as a rounded track with a white knob and presents it to assistive tools
 * as a check box. A factory, installed on the first construction, maps each ToggleSwitch to
 * AccessibleSwitch. AccessibleSwitch reports the checked state and routes the toggle and press
 * actions through click(). The same clicked and toggled signals therefore fire as for the mouse or
 * the keyboard.
 */
#include "ToggleSwitch.h"

#include "settings/Colors.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace zelvo {
namespace {

// A screen reader's "toggle" acts as a click, so whoever listens to clicks decides, as for a
// mouse or the keyboard.
class AccessibleSwitch : public QAccessibleWidget {
public:
    explicit AccessibleSwitch(ToggleSwitch* toggle)
        : QAccessibleWidget(toggle, QAccessible::CheckBox), toggle_(toggle) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = toggle_->isChecked();
        return state;
    }

    // The toggle action is offered only while the switch is enabled.
    QStringList actionNames() const override {
        QStringList names;
        if (toggle_->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        // Press is accepted as well, so either action name flips the switch. A disabled switch
        // ignores both.
        if (actionName == toggleAction() || actionName == pressAction()) {
            if (toggle_->isEnabled())
                toggle_->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    ToggleSwitch* toggle_;
};

QAccessibleInterface* accessibleSwitch(const QString& className, QObject* object) {
    if (className != QLatin1String(ToggleSwitch::staticMetaObject.className()))
        return nullptr;
    auto* toggle = qobject_cast<ToggleSwitch*>(object);
    return toggle ? new AccessibleSwitch(toggle) : nullptr;
}

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    static const bool accessibleRoleInstalled =
        (QAccessible::installFactory(&accessibleSwitch), true);
    Q_UNUSED(accessibleRoleInstalled);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Fixing the size to the hint keeps layouts from stretching the track.
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Example: a 40 by 20 widget gives a 38 by 18 track at (1,1) and a knob 14 across. Unchecked,
    // the knob's left edge is at 3. Checked, it is at 39 - 2 - 14 = 23.
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The darker accent ring is drawn only while the switch has keyboard focus.
    painter.setPen(hasFocus() ? QPen(Colors::primaryColor.darker(130), 2) : Qt::NoPen);
    painter.setBrush(isChecked() ? Colors::primaryColor : Colors::greyColor);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal diameter = track.height() - 4;
    const qreal left = isChecked() ? track.right() - 2 - diameter : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(left, track.top() + 2, diameter, diameter));
}

} // namespace zelvo
