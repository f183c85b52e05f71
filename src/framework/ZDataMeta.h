/*
 * Keeps strings and integers in two separate maps, so one key can hold a value of each kind, and
 * setting a key again replaces its old value.
 */
#pragma once
// Free-form values on any node, by key.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"

class ZDataMeta : public eng::Component {
public:
    std::unordered_map<std::string, std::string> StrValues;
    std::unordered_map<std::string, std::int32_t> IntValues;

    void SetInt(const std::string& key, std::int32_t value) { IntValues[key] = value; }
    // 0 when absent.
    std::int32_t GetInt(const std::string& key) const {
        auto it = IntValues.find(key);
        // A stored 0 looks the same as a missing key; use find on IntValues to tell them apart.
        return it == IntValues.end() ? 0 : it->second;
    }
    void SetString(const std::string& key, std::string value) { StrValues[key] = std::move(value); }
    // No value when absent.
    std::optional<std::string> GetString(const std::string& key) const {
        auto it = StrValues.find(key);
        return it == StrValues.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};
