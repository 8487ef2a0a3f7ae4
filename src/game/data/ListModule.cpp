#include "game/data/ListModule.h"

#include <simdjson.h>

namespace tables {

namespace {

// simdjson's DOM into a JSON value the readers can walk; numbers keep their integer or real kind.
// Children are converted in place, so no value is copied or moved after it is built.
bool convert(simdjson::dom::element e, Record& out, int depth) {
    if (depth > 64) return false;
    switch (e.type()) {
        case simdjson::dom::element_type::ARRAY: {
            simdjson::dom::array arr = e.get_array().value_unsafe();
            out = Record::array();
            auto& list = out.get_ref<Record::array_t&>();
            list.reserve(arr.size());
            for (auto child : arr)
                if (!convert(child, list.emplace_back(), depth + 1)) return false;
            return true;
        }
        case simdjson::dom::element_type::OBJECT: {
            simdjson::dom::object obj = e.get_object().value_unsafe();
            out = Record::object();
            auto& fields = out.get_ref<Record::object_t&>();
            for (auto field : obj) {
                auto [it, fresh] = fields.try_emplace(std::string(field.key));
                if (!convert(field.value, it->second, depth + 1)) return false;
            }
            return true;
        }
        case simdjson::dom::element_type::INT64: out = e.get_int64().value_unsafe(); return true;
        case simdjson::dom::element_type::UINT64: out = e.get_uint64().value_unsafe(); return true;
        case simdjson::dom::element_type::DOUBLE: out = e.get_double().value_unsafe(); return true;
        case simdjson::dom::element_type::STRING: out = std::string(e.get_string().value_unsafe()); return true;
        case simdjson::dom::element_type::BOOL: out = e.get_bool().value_unsafe(); return true;
        case simdjson::dom::element_type::NULL_VALUE: out = nullptr; return true;
    }
    return false;
}

}  // namespace

const Record& field(const Record& record, std::string_view name) {
    static const Record none;
    if (!record.is_object()) return none;
    auto it = record.find(std::string(name));
    return it == record.end() ? none : *it;
}

ListModule::ListModule(std::string moduleName, std::string fileStem) : TableModule(std::move(moduleName), std::move(fileStem)) {}

bool ListModule::parse(const simdjson::dom::element& root, const std::string&, std::string& error) {
    if (root.type() != simdjson::dom::element_type::OBJECT) return (error = "/: not a JSON object of lists", false);
    auto doc = std::make_shared<Record>();
    if (!convert(root, *doc, 0)) return (error = "nested too deeply", false);
    for (auto& [name, value] : doc->items())
        if (!value.is_array()) return (error = "/" + name + ": not a list of records", false);
    doc_ = std::move(doc);
    return true;
}

void ListModule::clearData() { doc_.reset(); }

const Record* ListModule::listOf(std::string_view list) const {
    if (!doc_) return nullptr;
    auto it = doc_->find(std::string(list));
    if (it == doc_->end() || !it->is_array()) return nullptr;
    return &*it;
}

std::size_t ListModule::count(std::string_view list) {
    ensureLoaded();
    const Record* l = listOf(list);
    return l ? l->size() : 0;
}

RecordPtr ListModule::at(std::string_view list, std::int64_t position) {
    ensureLoaded();
    const Record* l = listOf(list);
    if (!l || position < 1 || position > static_cast<std::int64_t>(l->size())) return nullptr;
    return RecordPtr(doc_, &(*l)[static_cast<std::size_t>(position - 1)]);
}

RecordPtr ListModule::findFirst(std::string_view list, const std::function<bool(const Record&)>& match) {
    ensureLoaded();
    const Record* l = listOf(list);
    if (!l) return nullptr;
    for (const auto& rec : *l)
        if (match(rec)) return RecordPtr(doc_, &rec);
    return nullptr;
}

RecordPtr ListModule::document() {
    ensureLoaded();
    if (doc_) return doc_;
    static const auto empty = std::make_shared<const Record>(Record::object());
    return empty;
}

}  // namespace tables
