#pragma once
// The settings row. Read and kept; no rule consults it yet.
#include <cstdint>
#include <string>
#include <string_view>

#include "config/ConfigDocument.h"
#include "config/ConfigRecord.h"

namespace cfg {

struct SysSetting : ConfigRecord {
    static constexpr std::string_view TableKey = "tbsyssetting";
    static constexpr std::int32_t TypeID = TypeNameHash("SysSetting");

    std::int32_t ID = 0;
    std::int32_t HPMaxSelf = 0;
    std::int32_t MaxNum = 0;
    std::string DIDFirst;
    std::string DIDGemFull;
    std::string DIDFail;

    static SysSetting DeserializeSysSetting(const ConfigDocument& row);
    void ResolveRef(const Tables&) const {}
    std::string ToString() const;
};

} // namespace cfg
