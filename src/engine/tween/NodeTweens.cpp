/*
 * Builds tweens that read and write a node's transform through small getter and setter lambdas.
 * Each function creates its tween through the manager returned by Tweens(), then makes the node
 * its target and returns the handle. The lambdas capture only a raw pointer, so SetTarget is what
 * ties the tween to the node's lifetime and must not be left out.
 */
#include "engine/tween/NodeTweens.h"

#include "engine/scene/Node.h"
#include "engine/tween/TweenManager.h"

namespace eng {

// The setters hold the node by pointer: the target check runs before each of
// them, so a destroyed node is never touched.

TweenHandle TweenLocalPosition(Node& node, Vec3 end, float duration) {
    Node* n = &node;
    return Tweens()
        .To<Vec3>([n] { return n->LocalPosition(); }, [n](Vec3 p) { n->SetLocalPosition(p); }, end, duration)
        .SetTarget(node);
}

TweenHandle TweenPosition(Node& node, Vec3 worldEnd, float duration) {
    Node* n = &node;
    // Goes through the node's Position and SetPosition instead of the local pair, so worldEnd must
    // be in that same space.
    return Tweens()
        .To<Vec3>([n] { return n->Position(); }, [n](Vec3 p) { n->SetPosition(p); }, worldEnd, duration)
        .SetTarget(node);
}

TweenHandle TweenLocalX(Node& node, float end, float duration) {
    Node* n = &node;
    return Tweens()
        .To<float>([n] { return n->LocalPosition().x; },
                   [n](float x) {
                       // Reads the whole position again at every step and replaces x alone, so a
                       // TweenLocalY or other code can move the node along the other axes
                       // meanwhile.
                       Vec3 p = n->LocalPosition();
                       p.x = x;
                       n->SetLocalPosition(p);
                   },
                   end, duration)
        .SetTarget(node);
}

TweenHandle TweenLocalY(Node& node, float end, float duration) {
    Node* n = &node;
    return Tweens()
        .To<float>([n] { return n->LocalPosition().y; },
                   [n](float y) {
                       Vec3 p = n->LocalPosition();
                       p.y = y;
                       n->SetLocalPosition(p);
                   },
                   end, duration)
        .SetTarget(node);
}

TweenHandle TweenLocalRotation(Node& node, float endDegrees, float duration) {
    Node* n = &node;
    // RotateTo rather than a plain To<float>, which would take no account of angles wrapping at
    // 360 degrees.
    return Tweens()
        .RotateTo([n] { return n->LocalRotation(); }, [n](float d) { n->SetLocalRotation(d); }, endDegrees, duration)
        .SetTarget(node);
}

TweenHandle TweenLocalScale(Node& node, Vec3 end, float duration) {
    Node* n = &node;
    return Tweens()
        .To<Vec3>([n] { return n->LocalScale(); }, [n](Vec3 s) { n->SetLocalScale(s); }, end, duration)
        .SetTarget(node);
}

TweenHandle TweenLocalJump(Node& node, Vec3 end, float power, int jumps, float duration) {
    Node* n = &node;
    // The hop is added to the y that gets written, so a TweenLocalY running on the same node would
    // compete with it.
    return Tweens()
        .JumpTo([n] { return n->LocalPosition(); }, [n](Vec3 p) { n->SetLocalPosition(p); }, end, power, jumps,
                duration)
        .SetTarget(node);
}

TweenHandle TweenJump(Node& node, Vec3 worldEnd, float power, int jumps, float duration) {
    Node* n = &node;
    return Tweens()
        .JumpTo([n] { return n->Position(); }, [n](Vec3 p) { n->SetPosition(p); }, worldEnd, power, jumps, duration)
        .SetTarget(node);
}

} // namespace eng
