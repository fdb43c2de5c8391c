#pragma once

#include <string>

namespace Keystone::Scripts::Data::DataModel {

// A saved record. The configured records come with the scene; at run time the game works on fresh
// copies (see GenerateNewDataModel) so the configured ones are never written.
template <typename T> class BaseDataModel {
public:
    virtual ~BaseDataModel() = default;

    // The data asset's object name; runtime copies are named "ins_" + the configured record's name.
    std::string name;
    std::string id;

    const std::string& DataKey() const { return _dataKey; }
    void SetDataKey(std::string dataKey) { _dataKey = std::move(dataKey); }

    // Copies the persisted fields of another record of the same type into this one.
    virtual void CloneBaseData(const T& dataModelToCopyFrom) = 0;

private:
    std::string _dataKey;
};

} // namespace Keystone::Scripts::Data::DataModel
