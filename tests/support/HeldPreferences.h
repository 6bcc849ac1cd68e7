#pragma once

#include "JsonPreferencesStorePlugin.h"
#include "base/Completion.h"
#include "platform/PreferencesStorePlugin.h"

namespace zelvo::testing {

// The preferences file whose load answers only when the test lets it: what a state holder does
// before its stored values are read is then certain, not a matter of which thread runs first.
class HeldPreferences : public platform::PreferencesStorePlugin {
    Q_OBJECT
public:
    explicit HeldPreferences(const QString& filePath);

    QCoro::Task<QVariantMap> loadAll() override;
    QCoro::Task<bool> setValue(QString key, QVariant value) override;
    QCoro::Task<bool> remove(QString key) override;
    void writeNow() override { file_.writeNow(); }

    // Lets every waiting and later load read the file.
    void release() { release_.complete(); }
    int loadsWaiting() const { return loadsWaiting_; }

private:
    int loadsWaiting_ = 0;
    Completion release_;
    host::JsonPreferencesStorePlugin file_;
};

} // namespace zelvo::testing
