#pragma once
// One line of a dialogue script. The dialogue feature is reserved: the
// temporary record keeps a slot for these lines, no flow makes or reads them.
#include <cstdint>
#include <string>

struct ZConfigDialogue {
    std::int32_t BlockID = 0;
    std::int32_t Index = 0;
    std::int32_t InnerID = 0;
    std::string Name;
    std::int32_t HPos = 0;
    std::int32_t VPos = 0;
    std::string Content;
    std::string Voice;
    std::string Codes;
};
