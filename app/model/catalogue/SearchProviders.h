#pragma once

#include "records/Items.h"

#include <QList>
#include <QObject>
#include <QSet>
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
// multi-title purchase: the ticked titles in the order they were ticked, each at most once
// (followed by its id), and the total of their prices.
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
    // Turns the selection mode on or off; the selection and its total stay.
    void toogleOpened();
    // Ticks a title; a title already ticked or bought is not added.
    void addToList(const Items& item);
    void removeToList(const Items& item);
    // The total of the ticked titles' prices; a price that is not a number counts 0.
    void calculate();
    // The list was read again: ticked titles take their new records, and those no longer listed
    // or bought since leave the selection.
    void followListed(const QList<Items>& listed);

    bool isSelected(const Items& item) const;
    const QList<Items>& selected() const { return selected_; }
    QList<qint64> selectedIds() const;
    qint64 totalPrice() const { return totalPrice_; }

Q_SIGNALS:
    // The search changed.
    void changed();
    // The selection mode, the ticked titles or their total changed.
    void selectionChanged();

private:
    QString search_;
    bool selectionMode_ = false;
    QList<Items> selected_;
    QSet<qint64> selectedIds_;
    qint64 totalPrice_ = 0;
};

} // namespace zelvo
