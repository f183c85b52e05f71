#pragma once
// The input manager: present in every scene, with nothing of its own yet.
#include "core/ZSingleton.h"

class ZMgrInput : public ZSingleton<ZMgrInput> {};
