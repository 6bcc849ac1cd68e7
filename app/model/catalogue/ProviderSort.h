#pragma once

#include "settings/Sort.h"

#include <QObject>

namespace zelvo {

// The observable base of the list state holders that keep an order. `changed` tells the page.
class ProviderSort : public QObject {
    Q_OBJECT
public:
    explicit ProviderSort(QObject* parent = nullptr) : QObject(parent) {}

    Sort sort() const { return sort_; }
    virtual void sortItems(Sort sort) {
        sort_ = sort;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

protected:
    Sort sort_ = Sort::updated;
};

} // namespace zelvo
