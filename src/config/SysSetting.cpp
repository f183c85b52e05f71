/*
 * Reads the settings row into a SysSetting and prints it as debug text. Both functions go through
 * the fields in the same order, and the values are stored as read, with no range check.
 */
#include "config/SysSetting.h"

#include "config/ConfigFormatError.h"
#include "config/FieldReader.h"
#include "config/RecordText.h"

namespace cfg {

SysSetting SysSetting::DeserializeSysSetting(const ConfigDocument& row) {
    const FieldReader read(row, TableFileName(TableKey));
    SysSetting setting;
    setting.ID = read.Int("ID");
    setting.HPMaxSelf = read.Int("HPMaxSelf");
    setting.MaxNum = read.Int("MaxNum");
    setting.DIDFirst = read.String("DIDFirst");
    setting.DIDGemFull = read.String("DIDGemFull");
    setting.DIDFail = read.String("DIDFail");
    return setting;
}

// The strings are written without quotes or escaping, so the result is for people to read and
// cannot be parsed back reliably.
std::string SysSetting::ToString() const {
    return RecordText(ID)
        .Add("HPMaxSelf", HPMaxSelf)
        .Add("MaxNum", MaxNum)
        .Add("DIDFirst", DIDFirst)
        .Add("DIDGemFull", DIDGemFull)
        .Add("DIDFail", DIDFail)
        .Finish();
}

} // namespace cfg
