#pragma once
// The window manager: the current scene's windows, top first, shown and hidden
// by class name with fades; the counted input block; the message box request;
// the loading overlay. Its node survives scene loads.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "gamecore/ZSingleton.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "framework/ZDataMsg.h"
#include "framework/ui/ZUIWin.h"

namespace eng {
class CanvasGroup;
class Node;
}

class ZMgrUI : public ZSingleton<ZMgrUI> {
public:
    std::vector<eng::Ref<ZUIWin>> PersistWins; // scene
    std::shared_ptr<ZDataMsg> MsgData;          // the current message-box request, or none
    float TweenDuration = 0.3f;                 // scene
    std::vector<eng::Ref<ZUIWin>> WinList;      // index 0 is the top window
    eng::Ref<eng::Node> BlockObj;               // scene
    int BlockDepth = 0;
    eng::Ref<eng::CanvasGroup> CGroupLoading;   // scene

    template <class T>
        requires std::is_base_of_v<ZUIWin, T>
    void WinShow(T* tWin = nullptr, std::function<void()> cb = {}) {
        WinShow(tWin ? tWin->TypeName() : std::string(T::kTypeName), std::move(cb));
    }
    template <class T>
        requires std::is_base_of_v<ZUIWin, T>
    void WinHide(T* tWin = nullptr) {
        WinHide(tWin ? tWin->TypeName() : std::string(T::kTypeName));
    }
    // By class name; a class the scene has not registered logs an error and does nothing.
    void WinShow(const std::string& className, std::function<void()> cb = {});
    void WinHide(const std::string& className);

    void BlockShow();
    void BlockHide();
    // A block that lifts when released or, failing that, when the holder lets go of it,
    // so a fade that dies with its window cannot leave the input blocked.
    class Block {
    public:
        ~Block() { Release(); }
        void Release();

    private:
        friend class ZMgrUI;
        bool held_ = true;
    };
    std::shared_ptr<Block> HoldBlock();

    void MsgShow(std::string content, std::function<void()> cb, bool noCancel);
    void MsgClear() { MsgData.reset(); }

    void ShowLoading(std::function<void()> cb);
    void HideLoading(std::function<void()> cb);

    ZUIWin* Find(const std::string& className) const;

protected:
    void Start() override;

private:
    void FinishLoadingFade();
    eng::TweenHandle loadingFade_;
};
