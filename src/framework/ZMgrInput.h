#pragma once
// The input manager: present in every scene, with nothing of its own yet.
#include "gamecore/ZSingleton.h"

class ZMgrInput : public ZSingleton<ZMgrInput> {};
