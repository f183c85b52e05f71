/*
 * Turns an animator's JSON document into an AnimatorController in which names have become indices.
 * Parameters and states are parsed first, because the default state, the transitions and their
 * conditions are resolved against them. The code after each ctx.Fail call relies on it not
 * returning. Behaviour entries stay as JSON, since each Animator builds its own instances from
 * them on entering a state. What Animator uses without further tests, such as positive lengths,
 * valid indices and known behaviour types, is established here.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/Engine.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/serial/FieldCodec.h"
#include "engine/serial/SceneLoader.h"
#include "engine/serial/JsonField.h"

namespace eng {
namespace {

using json = nlohmann::json;

// Compares each key of the object with the permitted list, so a misspelt optional key such as
// "lenght" fails instead of leaving the default in force.
void Allow(const json& obj, std::initializer_list<std::string_view> keys, ReadContext& ctx, const std::string& ptr) {
    for (auto& [key, v] : obj.items()) {
        bool known = false;
        for (auto k : keys) known = known || key == k;
        if (!known) ctx.Fail(JsonPointer(ptr, key), "unknown key \"" + key + "\"");
    }
}

float Number(const json& obj, const char* key, float fallback, ReadContext& ctx, const std::string& ptr) {
    // Indexing a const json with an absent key is undefined behaviour, so the test must come
    // first. A key that is present goes to the codec, whatever kind of value it holds.
    if (!obj.contains(key)) return fallback;
    float v = 0;
    FieldCodec<float>::Read(v, obj[key], ctx, ptr + "/" + key);
    return v;
}

// Matching is exact, so "Bool" is refused.
ParamType ParseParamType(const json& j, ReadContext& ctx, const std::string& ptr) {
    std::string name;
    FieldCodec<std::string>::Read(name, j, ctx, ptr);
    if (name == "bool") return ParamType::Bool;
    if (name == "int") return ParamType::Int;
    if (name == "float") return ParamType::Float;
    if (name == "trigger") return ParamType::Trigger;
    ctx.Fail(ptr, "unknown parameter type \"" + name + "\" (bool, int, float, trigger)");
}

AnimatorState ParseState(const json& s, ReadContext& ctx, const std::string& ptr) {
    if (!s.is_object()) detail::WrongKind(ctx, ptr, "a state object", s);
    Allow(s, {"name", "length", "loop", "frames", "bob", "hop", "sway", "pulse", "behaviours"}, ctx, ptr);
    AnimatorState state;
    if (!s.contains("name")) ctx.Fail(ptr, "a state needs a \"name\"");
    FieldCodec<std::string>::Read(state.name, s["name"], ctx, ptr + "/name");
    state.length = Number(s, "length", 1, ctx, ptr);
    // Animator divides by the length in NormalizedTime and ApplyPose. The negated form refuses NaN
    // as well as zero and negative values.
    if (!(state.length > 0)) ctx.Fail(ptr + "/length", "the length must be more than 0 seconds");
    if (s.contains("loop")) FieldCodec<bool>::Read(state.loop, s["loop"], ctx, ptr + "/loop");
    if (s.contains("frames")) FieldCodec<std::vector<std::string>>::Read(state.frames, s["frames"], ctx, ptr + "/frames");
    state.motion.bobHeight = Number(s, "bob", 0, ctx, ptr);
    state.motion.hopHeight = Number(s, "hop", 0, ctx, ptr);
    state.motion.swayDegrees = Number(s, "sway", 0, ctx, ptr);
    state.motion.pulseScale = Number(s, "pulse", 0, ctx, ptr);
    if (s.contains("behaviours")) {
        const json& list = s["behaviours"];
        if (!list.is_array()) detail::WrongKind(ctx, ptr + "/behaviours", "an array", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string bPtr = ptr + "/behaviours/" + std::to_string(i);
            if (!list[i].is_object() || !list[i].contains("type") || !list[i]["type"].is_string())
                ctx.Fail(bPtr, "a behaviour needs a \"type\" string");
            const auto type = list[i]["type"].get<std::string>();
            const auto* info = Behaviours().Find(type);
            if (!info) ctx.Fail(bPtr + "/type", "unknown behaviour type \"" + type + "\"");
            auto probe = info->create(); // checks the fields now, not when a creature first plays the state
            // The probe is read for its errors and then dropped; the JSON list itself is what the
            // state stores.
            ReadTypedFields<StateBehaviour>(*probe, *info, list[i], ctx, bPtr, {"type"});
        }
        state.behaviours = list;
    }
    return state;
}

// Resolves one condition against the parameters already in c. The parameter's type decides the
// form: a trigger takes its name alone, a bool takes == or !=, and int and float also take > and
// <. With Speed at index 2, ["Speed", ">", 0.5] becomes param 2, Greater and 0.5.
TransitionCondition ParseCondition(const AnimatorController& c, const json& j, ReadContext& ctx, const std::string& ptr) {
    // ["IsMoving", "==", true], ["Speed", ">", 0.5] or ["Hit"] for a trigger.
    if (!j.is_array() || j.empty() || j.size() > 3 || !j[0].is_string())
        ctx.Fail(ptr, "expected [PARAMETER, OPERATOR, VALUE] or [TRIGGER]");
    TransitionCondition cond;
    const std::string name = j[0].get<std::string>();
    const int param = c.FindParam(name);
    // Must come before the cast, which would turn -1 into a huge index.
    if (param < 0) ctx.Fail(ptr + "/0", "no parameter \"" + name + "\"");
    cond.param = static_cast<std::size_t>(param);
    const ParamType type = c.params[cond.param].type;
    if (type == ParamType::Trigger) {
        if (j.size() != 1) ctx.Fail(ptr, "a trigger condition is just [\"" + name + "\"]");
        cond.op = TransitionCondition::Op::Trigger;
        return cond;
    }
    // A pair such as ["Speed", ">"] gets through the size check above and is stopped here.
    if (j.size() != 3 || !j[1].is_string()) ctx.Fail(ptr, "expected [PARAMETER, OPERATOR, VALUE]");
    const std::string op = j[1].get<std::string>();
    using Op = TransitionCondition::Op;
    if (op == "==") cond.op = Op::Equal;
    else if (op == "!=") cond.op = Op::NotEqual;
    else if (op == ">" && type != ParamType::Bool) cond.op = Op::Greater;
    else if (op == "<" && type != ParamType::Bool) cond.op = Op::Less;
    else ctx.Fail(ptr + "/1", "operator \"" + op + "\" does not apply to parameter \"" + name + "\"");
    // True becomes 1, the value SetBool stores, so Holds can compare every type as a float.
    if (type == ParamType::Bool) {
        bool v = false;
        FieldCodec<bool>::Read(v, j[2], ctx, ptr + "/2");
        cond.value = v ? 1.0f : 0.0f;
    } else {
        FieldCodec<float>::Read(cond.value, j[2], ctx, ptr + "/2");
    }
    return cond;
}

} // namespace

// Linear search returning the first match. The index also addresses Animator's values_, which is
// built in the order of params.
int AnimatorController::FindParam(const std::string& name) const {
    for (std::size_t i = 0; i < params.size(); ++i)
        if (params[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> ParseAnimatorController(const json& doc, const std::string& file) {
    ReadContext ctx(file);
    if (!doc.is_object()) detail::WrongKind(ctx, "", "an animator object", doc);
    Allow(doc, {"parameters", "default", "states", "transitions"}, ctx, "");
    auto c = std::make_shared<AnimatorController>();
    c->file = file;
    if (doc.contains("parameters")) {
        const json& params = doc["parameters"];
        if (!params.is_object()) detail::WrongKind(ctx, "/parameters", "an object of parameters", params);
        // nlohmann::json walks an object in key order, so parameter indices follow the sorted
        // names, not the order in the file. An entry is either a bare type, as in "Speed":
        // "float", or an object with a type and an optional default.
        for (auto& [name, declared] : params.items()) {
            const std::string ptr = "/parameters/" + name;
            AnimatorParam p;
            p.name = name;
            if (declared.is_object()) {
                Allow(declared, {"type", "default"}, ctx, ptr);
                if (!declared.contains("type")) ctx.Fail(ptr, "a parameter needs a \"type\"");
                p.type = ParseParamType(declared["type"], ctx, ptr + "/type");
                if (declared.contains("default")) {
                    if (p.type == ParamType::Bool) {
                        bool v = false;
                        FieldCodec<bool>::Read(v, declared["default"], ctx, ptr + "/default");
                        p.defaultValue = v;
                    } else {
                        FieldCodec<float>::Read(p.defaultValue, declared["default"], ctx, ptr + "/default");
                    }
                }
            } else {
                // The short form leaves defaultValue at 0.
                p.type = ParseParamType(declared, ctx, ptr);
            }
            c->params.push_back(p);
        }
    }
    // At least one state is needed because Awake enters defaultState, which is 0 when the document
    // names none.
    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
        ctx.Fail("/states", "an animator needs a non-empty \"states\" array");
    for (std::size_t i = 0; i < doc["states"].size(); ++i) {
        const std::string ptr = "/states/" + std::to_string(i);
        c->states.push_back(ParseState(doc["states"][i], ctx, ptr));
        // FindState returns the first match, so an index other than i means the name is taken:
        // with Idle, Walk, Idle the third entry finds 0 instead of 2.
        if (c->FindState(c->states.back().name) != static_cast<int>(i))
            ctx.Fail(ptr + "/name", "a second state named \"" + c->states.back().name + "\"");
    }
    if (doc.contains("default")) {
        std::string name;
        FieldCodec<std::string>::Read(name, doc["default"], ctx, "/default");
        c->defaultState = c->FindState(name);
        if (c->defaultState < 0) ctx.Fail("/default", "no state \"" + name + "\"");
    }
    if (doc.contains("transitions")) {
        const json& list = doc["transitions"];
        if (!list.is_array()) detail::WrongKind(ctx, "/transitions", "an array", list);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string ptr = "/transitions/" + std::to_string(i);
            const json& t = list[i];
            if (!t.is_object()) detail::WrongKind(ctx, ptr, "a transition object", t);
            Allow(t, {"from", "to", "exitTime", "when"}, ctx, ptr);
            AnimatorTransition tr;
            // A missing "from" means any state. The word is reserved there, so a state called Any
            // cannot be named as a source.
            std::string from = "Any", to;
            if (t.contains("from")) FieldCodec<std::string>::Read(from, t["from"], ctx, ptr + "/from");
            if (!t.contains("to")) ctx.Fail(ptr, "a transition needs \"to\"");
            FieldCodec<std::string>::Read(to, t["to"], ctx, ptr + "/to");
            tr.from = from == "Any" ? -1 : c->FindState(from);
            if (from != "Any" && tr.from < 0) ctx.Fail(ptr + "/from", "no state \"" + from + "\"");
            tr.to = c->FindState(to);
            if (tr.to < 0) ctx.Fail(ptr + "/to", "no state \"" + to + "\"");
            // A negative exitTime sets no time condition, as Advance tests it only from 0 up.
            tr.exitTime = Number(t, "exitTime", -1, ctx, ptr);
            if (t.contains("when")) {
                const json& when = t["when"];
                if (!when.is_array()) detail::WrongKind(ctx, ptr + "/when", "an array of conditions", when);
                for (std::size_t k = 0; k < when.size(); ++k)
                    tr.conditions.push_back(ParseCondition(*c, when[k], ctx, ptr + "/when/" + std::to_string(k)));
            }
            if (tr.conditions.empty() && tr.exitTime < 0)
                ctx.Fail(ptr, "a transition needs conditions or an exitTime, or it would fire every frame");
            // Kept in file order, which acts as priority: Advance takes the first transition that
            // passes.
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

// Adds the extension, so "Animators/Creature" reads "Animators/Creature.json", and hands the same
// name to the parser for its error messages. The document is parsed on each call.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& resourcePath) {
    const std::string file = resourcePath + ".json";
    return ParseAnimatorController(Engine::Current().Loader().Json(file), file);
}

} // namespace eng
