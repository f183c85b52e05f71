// Script files: parsed against commands of the game's shapes, whose steps read
// their arguments with the same helpers and resolve node paths in the engine.
#include <sstream>

#include "FuzzSupport.h"
#include "app/NodePath.h"
#include "app/Script.h"
#include "engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Engine& engine = dkfuzz::FuzzEngine();
    // Built once and reused for each input. The lambdas capture the engine itself through the
    // reference, not the local name, so "click" stays valid after the first call returns.
    static const dk::ScriptCommands commands = [&engine] {
        dk::ScriptCommands c;
        c.Add("wait", 1, 1, "wait SECONDS", [](const dk::ScriptLine& l) { dk::ArgSeconds(l, 0); });
        c.Add("frames", 1, 1, "frames N", [](const dk::ScriptLine& l) { dk::ArgInt(l, 0); });
        // The two numbers bound the argument count: "idle" takes 0 or 1, hence the check for an
        // empty list before argument 0 is read. The steps drop the values they read, so no script
        // really waits.
        c.Add("idle", 0, 1, "idle [S]", [](const dk::ScriptLine& l) { if (!l.args.empty()) dk::ArgSeconds(l, 0); });
        c.Add("tap", 2, 2, "tap X Y", [](const dk::ScriptLine& l) { dk::ArgFloat(l, 0), dk::ArgFloat(l, 1); });
        c.Add("cell", 2, 2, "cell X Y", [](const dk::ScriptLine& l) { dk::ArgInt(l, 0), dk::ArgInt(l, 1); });
        c.Add("click", 1, 1, "click PATH", [&engine](const dk::ScriptLine& l) {
            eng::ResolveNodePath(l.args[0], engine.Scenes(), engine.Components());
        });
        c.Add("dump", 0, 1, "dump [FILE]", [](const dk::ScriptLine&) {});
        c.Add("screenshot", 1, 1, "screenshot FILE", [](const dk::ScriptLine&) {});
        return c;
    }();
    std::istringstream in(dkfuzz::AsText(data, size));
    dkfuzz::ExpectCleanRejection("script", [&] {
        // A ScriptError is an accepted rejection and ends here; other exceptions pass on to
        // ExpectCleanRejection, which judges them.
        try {
            dk::RunScript(dk::ParseScript(in, "FuzzScript.txt", commands), commands);
        } catch (const dk::ScriptError&) {
        }
    });
    return 0;
}
