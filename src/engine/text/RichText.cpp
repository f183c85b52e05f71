/*
 * Turns colour markup into plain text plus coloured byte ranges in three passes: the markup is cut
 * into tokens, closing tags are paired with opening ones, and the tokens are then replayed with a
 * stack of current colours. Pairing has to finish before the replay, because an opening tag takes
 * effect only if its partner turns up later. Tokens hold offsets into the markup, while runs hold
 * offsets into the plain text, which is shorter once tags are removed.
 */
#include "engine/text/RichText.h"

#include <array>
#include <cctype>

#include "engine/serial/FieldCodec.h"

namespace eng {
namespace {

struct NamedEntry {
    std::string_view name;
    std::uint32_t rgb;
};

constexpr std::array<NamedEntry, 24> kNames{{
    {"red", 0xFF0000},    {"green", 0x008000},   {"blue", 0x0000FF},     {"white", 0xFFFFFF},
    {"black", 0x000000},  {"yellow", 0xFFFF00},  {"orange", 0xFFA500},   {"cyan", 0x00FFFF},
    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF},  {"purple", 0x800080},
    {"brown", 0xA52A2A},  {"grey", 0x808080},    {"gray", 0x808080},     {"silver", 0xC0C0C0},
    {"lime", 0x00FF00},   {"maroon", 0x800000},  {"navy", 0x000080},     {"olive", 0x808000},
    {"teal", 0x008080},   {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6}, {"pink", 0xFFC0CB},
}};

// The casts to unsigned char matter: tolower is undefined for the negative values a plain char can
// have in UTF-8 text.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// One piece of the markup: text, or a tag that may take effect.
struct Token {
    enum Kind { Text, Open, Close } kind = Text;
    std::size_t begin = 0, end = 0; // in the markup
    Color4 color;
    bool effective = false; // tags: matched with a partner
};

Token MakeToken(Token::Kind kind, std::size_t begin, std::size_t end, Color4 color = {}) {
    Token t;
    t.kind = kind;
    t.begin = begin;
    t.end = end;
    t.color = color;
    return t;
}

// One pair of matching quotes is dropped first, so a quoted #FF0000 still reaches the hex branch.
// Mismatched quotes stay and make the name lookup fail, which leaves the tag as literal text.
std::optional<Color4> ParseColorValue(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        Color4 c;
        if (ParseHexColor(std::string(value), c)) return c;
        return std::nullopt;
    }
    return NamedColor(value);
}

// A tag starting at markup[at] == '<', or Text when it is not one we know.
Token ReadTag(std::string_view markup, std::size_t at) {
    const std::size_t close = markup.find('>', at + 1);
    if (close == std::string_view::npos) return MakeToken(Token::Text, at, at + 1);
    // For a tag color=red opening at offset 0, the closing bracket is at 10, inner is the 9 bytes
    // between, and the token covers [0, 11).
    const std::string_view inner = markup.substr(at + 1, close - at - 1);
    if (inner == "/color") return MakeToken(Token::Close, at, close + 1);
    constexpr std::string_view kOpen = "color=";
    // The comparison is exact, so a space or capital letter in the tag word makes it plain text;
    // only the colour name ignores case.
    if (inner.substr(0, kOpen.size()) == kOpen)
        if (auto c = ParseColorValue(inner.substr(kOpen.size()))) return MakeToken(Token::Open, at, close + 1, *c);
    return MakeToken(Token::Text, at, at + 1);
}

void Tokenize(std::string_view markup, std::vector<Token>& tokens) {
    tokens.clear();
    std::size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            Token t = ReadTag(markup, i);
            // A Text result is just a signal that this is no tag; it is dropped, and the literal
            // piece is cut below.
            if (t.kind != Token::Text) {
                tokens.push_back(t);
                i = t.end;
                continue;
            }
        }
        // Searching from i + 1 passes over a literal bracket at i, so every turn consumes at least
        // one byte.
        const std::size_t next = markup.find('<', i + 1);
        const std::size_t end = next == std::string_view::npos ? markup.size() : next;
        tokens.push_back(MakeToken(Token::Text, i, end));
        i = end;
    }
}

// Pairs each closing tag with the innermost open one; the rest stay literal.
void MatchTags(std::vector<Token>& tokens, std::vector<std::size_t>& stack) {
    stack.clear();
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // With red opened, then blue, and a single closing tag, the close takes blue off the
        // stack; red is left over, stays ineffective and shows as written.
        if (tokens[i].kind == Token::Open) stack.push_back(i);
        else if (tokens[i].kind == Token::Close && !stack.empty()) {
            tokens[stack.back()].effective = true;
            tokens[i].effective = true;
            stack.pop_back();
        }
    }
}

// Extends the last run when the colour is the same, so literal tags and the text around them form
// one run. Empty pieces add nothing, which keeps every run non-empty.
void AppendRun(RichText& out, std::string_view piece, const std::optional<Color4>& color) {
    if (piece.empty()) return;
    const std::size_t begin = out.plain.size();
    out.plain.append(piece);
    const bool has = color.has_value();
    const Color4 c = has ? *color : Color4{};
    if (!out.runs.empty()) {
        RichRun& last = out.runs.back();
        if (last.hasColor == has && (!has || last.color == c)) {
            last.end = out.plain.size();
            return;
        }
    }
    out.runs.push_back({begin, out.plain.size(), has, c});
}

} // namespace

std::optional<Color4> NamedColor(std::string_view name) {
    // Each 8-bit channel is scaled to 0..1 with full alpha: orange, 0xFFA500, gives 1, 165/255
    // (about 0.647) and 0.
    for (const auto& e : kNames)
        if (EqualsIgnoringCase(e.name, name))
            return Color4{static_cast<float>((e.rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((e.rgb >> 8) & 0xFF) / 255.0f,
                          static_cast<float>(e.rgb & 0xFF) / 255.0f, 1};
    return std::nullopt;
}

void ParseRichText(std::string_view text, bool markup, RichText& out) {
    out.plain.clear();
    out.runs.clear();
    if (!markup) {
        AppendRun(out, text, std::nullopt);
        return;
    }
    // Parsing runs only when a label's text changes; these stay warm for the next one.
    thread_local std::vector<Token> tokens;
    thread_local std::vector<std::size_t> stack;
    thread_local std::vector<Color4> colors;
    Tokenize(text, tokens);
    MatchTags(tokens, stack);
    colors.clear();
    for (const Token& t : tokens) {
        const std::string_view piece = text.substr(t.begin, t.end - t.begin);
        if (t.kind == Token::Text || !t.effective) {
            AppendRun(out, piece, colors.empty() ? std::nullopt : std::optional<Color4>(colors.back()));
        } else if (t.kind == Token::Open) {
            colors.push_back(t.color);
        } else {
            // Never pops an empty stack: an effective close has an effective open before it, and
            // only effective opens are pushed.
            colors.pop_back();
        }
    }
}

} // namespace eng
