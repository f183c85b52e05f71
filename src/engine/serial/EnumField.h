#pragma once
// Enumerations in scene files are written by name ("MiddleCenter"); an unknown
// name fails the load with the list of the names that work.
//
//   template <> struct EnumNames<CanvasFit> {
//       static constexpr const char* kKind = "canvas fit";
//       static constexpr std::array<std::pair<std::string_view, CanvasFit>, 2> kValues{{{"Expand", …}, …}};
//   };
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/serial/FieldCodec.h"

namespace eng {

template <class E>
struct EnumNames; // specialised per enumeration

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::kValues)>> : std::true_type {};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E> && HasEnumNames<E>::value>> : PlainCodec<E> {
    static const char* Kind() { return EnumNames<E>::kKind; }
    static void Read(E& out, const nlohmann::json& j, ReadContext& ctx, const std::string& ptr) {
        std::string names;
        for (const auto& [name, value] : EnumNames<E>::kValues) names += (names.empty() ? "" : ", ") + std::string(name);
        if (!j.is_string()) ctx.Fail(ptr, std::string("expected a ") + Kind() + " (" + names + "), got " + JsonKind(j));
        const std::string text = j.get<std::string>();
        for (const auto& [name, value] : EnumNames<E>::kValues)
            if (name == text) {
                out = value;
                return;
            }
        ctx.Fail(ptr, "\"" + text + "\" is not a " + Kind() + " (" + names + ")");
    }
};

} // namespace eng
