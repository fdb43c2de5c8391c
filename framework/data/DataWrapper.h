#pragma once

#include "framework/data/JsonHelper.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Keystone::Scripts::Data::Wrappers {

// A record collection as it is stored under one key. Records are shared: an owner holding data[i]
// sees what the collection saves.
template <typename T> struct DataWrapper {
    std::string DataKey;
    // In a collection read from the store, a record that could not be read is null.
    std::vector<std::shared_ptr<T>> data;
};

template <typename T> void to_json(nlohmann::json& j, const DataWrapper<T>& wrapper) {
    nlohmann::json records = nlohmann::json::array();
    for (const auto& record : wrapper.data) {
        records.push_back(record ? nlohmann::json(*record) : nlohmann::json(nullptr));
    }
    j = nlohmann::json::object();
    j["DataKey"] = wrapper.DataKey;
    j["data"] = std::move(records);
}

// Unknown members are ignored and missing ones keep their defaults. A collection that is not an object,
// or whose "data" is not an array, throws JsonHelper::ReadError; a single unreadable record becomes null.
template <typename T> void from_json(const nlohmann::json& j, DataWrapper<T>& wrapper) {
    if (!j.is_object()) {
        throw Management::JsonHelper::ReadError("the collection is not a JSON object");
    }
    Management::JsonHelper::ReadField(j, "DataKey", wrapper.DataKey);
    wrapper.data.clear();
    const auto records = j.find("data");
    if (records == j.end()) {
        return;
    }
    if (!records->is_array()) {
        throw Management::JsonHelper::ReadError("member \"data\" is not an array");
    }
    for (const nlohmann::json& element : *records) {
        auto record = std::make_shared<T>();
        try {
            element.get_to(*record);
            wrapper.data.push_back(std::move(record));
        } catch (const Management::JsonHelper::ReadError&) {
            wrapper.data.push_back(nullptr);
        }
    }
}

} // namespace Keystone::Scripts::Data::Wrappers
