#pragma once

#include <QObject>
#include <QString>

namespace zelvo {

// What the five-cell code field holds: at most five digits. Typing or pasting keeps only the
// digits of the input and fills the free cells; backspace empties the last filled cell. Every
// change is announced with the whole text.
class CodeFieldModel : public QObject {
    Q_OBJECT
public:
    static constexpr int cellCount = 5;

    explicit CodeFieldModel(QObject* parent = nullptr);

    const QString& text() const { return text_; }
    // Typed or pasted text; gives true when it changed the code.
    bool insert(const QString& input);
    bool backspace();
    void clear();

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    QString text_;
};

} // namespace zelvo
