#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Keystone::Scripts::Tools {

// A fresh runtime record named "ins_" + newName carrying the persisted fields of dataFromStorage.
template <typename T>
std::shared_ptr<T> GenerateNewDataModel(const T& dataFromStorage, std::string_view newName) {
    auto model = std::make_shared<T>();
    model->name = "ins_" + std::string(newName);
    model->CloneBaseData(dataFromStorage);
    return model;
}

} // namespace Keystone::Scripts::Tools
