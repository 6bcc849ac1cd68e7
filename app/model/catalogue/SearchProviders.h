#pragma once

#include <QObject>
#include <QString>

namespace zelvo {

// The authors page's state: the lower-cased search text.
class AuthorsProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QString search() const { return search_; }
    void setSeearch(const QString& text) {
        search_ = text.toLower();
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    QString search_;
};

// The show-all list's state; the desktop uses only its search. The selection serves the compact
// multi-title purchase.
class AllBooksPageProvider : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    QString search() const { return search_; }
    void setSearch(const QString& text) {
        search_ = text.toLower();
        Q_EMIT changed();
    }
    bool selectionMode() const { return selectionMode_; }
    int totalPrice() const { return totalPrice_; }

Q_SIGNALS:
    void changed();

private:
    QString search_;
    bool selectionMode_ = false;
    int totalPrice_ = 0;
};

} // namespace zelvo
