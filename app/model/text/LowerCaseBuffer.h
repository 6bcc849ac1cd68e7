#pragma once

#include <QStringView>
#include <QVarLengthArray>

namespace zelvo {

// Lower-cases texts into a reused buffer: the same result as QString::toLower without a heap
// allocation per text. List searches lower-case every title on every keystroke.
class LowerCaseBuffer {
public:
    // `text` in lower case; the view is valid until the next call. Lone surrogates, which no
    // decoded text holds, are kept as they are (QString::toLower may replace them).
    QStringView lower(QStringView text);

private:
    QVarLengthArray<char16_t, 256> units_;
};

} // namespace zelvo
