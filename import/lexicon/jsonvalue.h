#pragma once
// A JSON value, for the lexicon's few small JSON files (lists of strings and
// the [key, value] pairs of meta.json). Nothing is looked up by exception: an
// accessor of the wrong kind answers nullptr.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace slovar::lexicon {

class JsonValue {
public:
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    // Parses a whole JSON text; throws LexiconError naming file, with the
    // byte where the text goes wrong.
    static JsonValue parse(std::string_view text, const std::filesystem::path& file);

    Kind kind() const { return kind_; }
    const std::string* asString() const { return kind_ == Kind::String ? &text_ : nullptr; }
    const double* asNumber() const { return kind_ == Kind::Number ? &number_ : nullptr; }
    // The items of an array.
    const std::vector<JsonValue>* asArray() const { return kind_ == Kind::Array ? &items_ : nullptr; }
    // The value of an object's member (the first of that name), or nullptr.
    const JsonValue* member(std::string_view key) const;

private:
    friend class JsonParser;

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    double number_ = 0;
    std::string text_;
    std::vector<JsonValue> items_;
    std::vector<std::string> keys_;  // an object's keys, beside items_
};

}  // namespace slovar::lexicon
