#pragma once
// A timeline of tweens: a list of steps, each a group of tweens that play
// together. Append starts a new step after everything so far, Join adds to the
// last step, Insert places a tween at a time of its own. The sequence drives
// the tweens in it; one long frame still passes every start, end and callback
// in time order, so each step starts from the values the one before left.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

class SequenceTween final : public Tween {
public:
    SequenceTween() : Tween(0) {}

    // Building: only before the sequence starts. A tween added must not have
    // started, must not loop endlessly and leaves the manager for the sequence.
    // Adding to a sequence that already ended kills the tween offered.
    void Append(std::shared_ptr<Tween> tween);
    void Join(std::shared_ptr<Tween> tween);
    void Insert(double atSeconds, std::shared_ptr<Tween> tween);
    void AppendInterval(double seconds);
    void AppendCallback(Callback callback);
    void InsertCallback(double atSeconds, Callback callback);

protected:
    void Render(double position, bool events) override;
    void OnFinish(bool completed) override;

private:
    enum class Phase : std::uint8_t { Idle, Active, Done, Dead };
    struct Entry {
        std::shared_ptr<Tween> tween;
        double start; // in the timeline, the tween's own delay included
        double end;
        Phase phase;
    };

    void Place(double at, std::shared_ptr<Tween> tween);
    // False (and nothing to do) when the sequence already ended.
    bool RequireBuilding(const std::shared_ptr<Tween>& offered);
    // One loop's timeline from `from` to `to`, yoyo legs mirrored.
    void SweepLoop(double from, double to, bool events);
    void Sweep(double from, double to, bool events);
    void MoveForward(Entry& entry, double time, bool events);
    void MoveBackward(Entry& entry, double time);
    // Shows a tween at `local` seconds of its own; false if it had to be dropped.
    bool Show(Entry& entry, double local, bool events);
    void Drop(Entry& entry);
    // Between loops: every tween back to its start (restart) and, when a parent
    // plays this sequence backwards, every tween to its end.
    void Rewind();
    void FastForward();

    std::vector<Entry> entries_; // by start time, ties in the order added
    double stepStart_ = 0;       // where Join places tweens
    double loopIndex_ = 0;       // the loop the play head is in
    double loopPos_ = 0;         // the play head within that loop
};

} // namespace eng
