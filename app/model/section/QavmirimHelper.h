#pragma once

#include "QavmirimModel.h"
#include "base/Completion.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <exception>
#include <memory>
#include <optional>

namespace zelvo {

// The texts about the section's author, from the section database that ships with the
// application. On first use the shipped file is copied to "qavmirim.db" in the documents folder
// and opened from there; an existing copy is never replaced, except that a damaged one is kept
// aside as "qavmirim.db.corrupt" and copied afresh. One per application object.
class QavmirimHelper : public QObject {
    Q_OBJECT
public:
    static constexpr const char* fileName = "qavmirim.db";
    static constexpr const char* assetPath = ":/assets/db/qavmirim.db";

    static QavmirimHelper& instance();
    ~QavmirimHelper() override;

    // Every row of the table "qavmirim" in row order; fails when the database cannot be had or
    // a row does not have the expected kinds of values.
    QCoro::Task<QList<QavmirimModel>> getList();
    // Copies the shipped file when there is no copy yet, then opens the copy; concurrent first
    // callers share one preparation. Gives the open connection.
    QCoro::Task<int> init();

private:
    friend class AppContext;
    QavmirimHelper() = default;

    QCoro::Task<int> prepare();

    std::optional<int> database_;
    // The preparation under way, which later callers wait for.
    std::unique_ptr<Completion> opening_;
    std::exception_ptr openingFailure_;
};

} // namespace zelvo
