#pragma once

#include <QObject>
#include <QString>

namespace zelvo {

// The text of a page's search field, owned by the page and handed to its top bar.
class SearchController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QString text() const { return text_; }
    void setText(const QString& text) {
        if (text == text_)
            return;
        text_ = text;
        Q_EMIT textChanged(text_);
    }
    void clear() { setText(QString()); }
    // The field took the focus: typing is likely to follow.
    void announceTyping() { Q_EMIT typingAhead(); }

Q_SIGNALS:
    void textChanged(const QString& text);
    void typingAhead();

private:
    QString text_;
};

} // namespace zelvo
