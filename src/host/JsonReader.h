// The one reader of our JSON files (atlases, animation descriptions, armatures, skeletons, particles,
// layouts, settings): typed reads of fields that report each bad one with the file and the JSON
// pointer of the field, "<kind> <file>: <pointer>: <what>", through the report function given (the
// host's warning by default). A field that is absent reads as none and is reported only when the
// reader needs it; a field of the wrong type, or a number no float holds, reads as none and is reported.
//
//   JsonReader r("armature file", file);
//   if (!r.parse(text)) return nullptr;                            // "armature file x: not JSON (...)"
//   JsonView anims = r.root().array("animations", JsonView::Required);
//   for (JsonView a : anims.items()) {
//       auto name = a.text("name", JsonView::Required);            // "/animations/2/name: missing"
//       float d = a.number("duration").value_or(0);
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

class JsonReader;

// A value of the document with its JSON pointer; a null view stands for a value that is not there.
class JsonView {
public:
    enum Need { Optional, Required };

    JsonView() = default;
    JsonView(JsonReader* reader, const nlohmann::json* value, std::string pointer)
        : reader_(reader), value_(value), pointer_(std::move(pointer)) {}

    explicit operator bool() const { return value_ != nullptr; }
    const nlohmann::json& value() const;
    const std::string& pointer() const { return pointer_; }

    bool isObject() const { return value_ && value_->is_object(); }
    bool isArray() const { return value_ && value_->is_array(); }
    bool has(std::string_view key) const;

    // Members of an object.
    JsonView field(std::string_view key, Need need = Optional) const;
    JsonView object(std::string_view key, Need need = Optional) const;
    JsonView array(std::string_view key, Need need = Optional) const;
    std::optional<float> number(std::string_view key, Need need = Optional) const;
    std::optional<std::int64_t> integer(std::string_view key, Need need = Optional) const;
    std::optional<std::string> text(std::string_view key, Need need = Optional) const;
    std::optional<bool> flag(std::string_view key, Need need = Optional) const;

    // Entries of an array (none for anything else) and members of an object, with their pointers.
    std::size_t size() const;
    JsonView at(std::size_t index) const;
    std::vector<JsonView> items() const;
    std::vector<std::pair<std::string, JsonView>> members() const;

    // This value as a number, a whole number or a text; reported when it is not one.
    std::optional<float> asNumber() const;
    std::optional<std::int64_t> asInteger() const;
    std::optional<std::string> asText() const;

    // Reports what is wrong with this value.
    void bad(std::string_view what) const;

private:
    JsonView member(std::string_view key, Need need, const char* expected, bool (*fits)(const nlohmann::json&)) const;

    JsonReader* reader_ = nullptr;
    const nlohmann::json* value_ = nullptr;
    std::string pointer_;
};

class JsonReader {
public:
    using Report = std::function<void(const std::string& line)>;

    // kind names the file's kind in reports ("sprite atlas", "layout").
    JsonReader(std::string kind, std::string file, Report report = {});

    // Parses the text; false (reported) when it is not JSON. A reader may also be given a document.
    bool parse(std::string_view text);
    void setDocument(nlohmann::json doc) { doc_ = std::move(doc); }
    JsonView root() { return JsonView(this, &doc_, ""); }
    nlohmann::json& document() { return doc_; }

    // Reports a problem at a JSON pointer ("" is the whole document).
    void bad(std::string_view pointer, std::string_view what);
    int problems() const { return problems_; }
    const std::string& file() const { return file_; }

private:
    std::string kind_, file_;
    Report report_;
    nlohmann::json doc_;
    int problems_ = 0;
};

// The JSON pointer of a member or an entry below a parent pointer ("~" and "/" escaped).
std::string jsonPointer(std::string_view parent, std::string_view key);
std::string jsonPointer(std::string_view parent, std::size_t index);

}  // namespace host
