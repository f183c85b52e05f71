#pragma once
// Interface components that remember a target (anchored position, alpha, local
// position, scale, tint) and move their node to it, at once or smoothly. When the
// node becomes enabled again they snap to the last target.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace eng {
class CanvasGroup;
class Graphic;
class RectTransform;
}

class TransitionAnchoredPosition : public eng::Component {
public:
    eng::Vec2 TargetAPos{0, 0};
    float Speed = 8; // interface units per second
    void SetAPos(eng::Vec2 apos, bool isDirect);

protected:
    void OnEnable() override { SetAPos(TargetAPos, true); }

private:
    eng::Ref<eng::RectTransform> rtrans;
};

class TransitionCanvasGroupAlpha : public eng::Component {
public:
    float TargetAlpha = 1;
    float Duration = 0.3f; // seconds for a full 0-to-1 fade
    void SetAlpha(float alpha, bool isDirect);

protected:
    void OnEnable() override { SetAlpha(TargetAlpha, true); }

private:
    eng::Ref<eng::CanvasGroup> cgroup;
};

class TransitionPosition : public eng::Component {
public:
    float TransitionSpeed = 10;
    eng::Vec2 TargetPos{0, 0};
    void SetLocalPos(eng::Vec3 targetPos, bool isDirect);

protected:
    void OnEnable() override { SetLocalPos({TargetPos.x, TargetPos.y, 0}, true); }
    void Update() override;
};

class TransitionScale : public eng::Component {
public:
    float TransitionSpeed = 10;
    eng::Vec2 TargetScale{1.2f, 1.2f};
    void SetLocalScale(eng::Vec3 targetScale, bool isDirect);

protected:
    void OnEnable() override { SetLocalScale({TargetScale.x, TargetScale.y, 0}, true); }
    void Update() override;
};

class TransitionUIColor : public eng::Component {
public:
    bool IncludeChild = true;
    eng::Color4 TargetColor{1, 1, 1, 1};
    float Duration = 0.3f;
    void SetColor(eng::Color4 tcolor, bool isDirect);

protected:
    void OnEnable() override { SetColor(TargetColor, true); }

private:
    std::vector<eng::Ref<eng::Graphic>> graphics;
};
