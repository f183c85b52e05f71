#pragma once
// Leaving the run (back to the title, quitting, closing the window). By day
// the run is saved and the way is free. At night the party is out on the map
// or in a battle that no save holds (the last one is the morning's): the
// player is told what would be lost and confirms first.
#include <functional>
#include <string>

// The party is out at night: the adventure scene is loaded.
bool PartyOutAtNight();

// `action` names the step in the question ("返回标题"); `go` takes it.
void LeaveRun(const std::string& action, std::function<void()> go);

// The window's close button: the same question at night; a second close while
// it is asked quits without asking again.
void CloseWindowRequested(std::function<void()> quit);

// The run as it stands by day is saved when the program ends.
void SaveOnQuit();
