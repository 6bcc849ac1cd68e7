#pragma once

#include <QString>
#include <optional>
#include <type_traits>
#include <utility>

namespace zelvo {

// A text field that may be absent, in the room of one QString: a null string means absent, so
// a present empty text is kept as a non-null empty string. A catalogue list holds tens of
// thousands of records with a dozen and more such fields, and std::optional<QString> would add
// eight bytes to each. Offers the calls of std::optional the records' users make.
class OptionalText {
public:
    OptionalText() = default;
    OptionalText(std::nullopt_t) {}
    OptionalText(QString text) : text_(present(std::move(text))) {}
    OptionalText(const char16_t* text) : text_(present(QString::fromUtf16(text))) {}
    OptionalText(const std::optional<QString>& text) : text_(text ? present(*text) : QString()) {}
    OptionalText(std::optional<QString>&& text)
        : text_(text ? present(std::move(*text)) : QString()) {}

    operator std::optional<QString>() const {
        if (!has_value())
            return std::nullopt;
        return text_;
    }

    bool has_value() const { return !text_.isNull(); }
    explicit operator bool() const { return has_value(); }

    const QString& value() const {
        if (!has_value())
            throw std::bad_optional_access();
        return text_;
    }
    const QString& operator*() const { return text_; }
    const QString* operator->() const { return &text_; }
    QString value_or(const QString& absent) const { return has_value() ? text_ : absent; }

    void reset() { text_ = QString(); }
    const QString& emplace(QString text) {
        text_ = present(std::move(text));
        return text_;
    }

    friend bool operator==(const OptionalText& left, const OptionalText& right) {
        // QString counts a null and an empty string equal; absent and empty are not.
        return left.has_value() == right.has_value() && left.text_ == right.text_;
    }
    friend bool operator==(const OptionalText& left, std::nullopt_t) { return !left.has_value(); }
    // Any text a QString compares with: a QString, a Latin-1 or UTF-16 view or literal.
    template <class Text>
    requires(!std::is_same_v<Text, OptionalText> && !std::is_same_v<Text, std::nullopt_t> &&
             !std::is_same_v<Text, std::optional<QString>> &&
             requires(const QString& text, const Text& other) { text == other; }) friend bool
    operator==(const OptionalText& left, const Text& right) {
        return left.has_value() && left.text_ == right;
    }
    friend bool operator==(const OptionalText& left, const std::optional<QString>& right) {
        return left == OptionalText(right);
    }

private:
    static QString present(QString text) {
        if (text.isNull())
            return emptyText();
        return text;
    }
    // Empty but not null: points at a static empty string, so it allocates nothing.
    static QString emptyText() {
        static const char16_t none[] = u"";
        return QString::fromRawData(reinterpret_cast<const QChar*>(none), 0);
    }

    QString text_;
};

static_assert(sizeof(OptionalText) == sizeof(QString));

} // namespace zelvo
