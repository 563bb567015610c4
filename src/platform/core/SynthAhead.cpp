#include "platform/core/SynthAhead.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace zobu {
namespace {

// Frames rendered for one synthesiser and not yet handed out.
struct Ahead {
    std::vector<std::int16_t> frames = std::vector<std::int16_t>(2 * kAheadFrames); // left, right, left, ...
    int next = 0;
    int end = 0;
    fluid_player_t* player = nullptr;
    // The player updates its status while it renders: after it is told to play, its
    // status is stale until the next render.
    bool statusCurrent = true;

    bool Holding() const { return next < end; }
};

// The audio thread renders; the user-interface thread makes and deletes synthesisers.
std::mutex aheadMutex;
std::map<fluid_synth_t*, std::unique_ptr<Ahead>> aheads;
// The player asks its own status while it renders: it gets the real one.
thread_local bool rendering = false;

template <typename Function>
Function Real(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using Write = int (*)(fluid_synth_t*, int, void*, int, int, void*, int, int);
using PlayerCall = int (*)(fluid_player_t*); // status, play
using NewPlayer = fluid_player_t* (*)(fluid_synth_t*);
using DeletePlayer = void (*)(fluid_player_t*);
using DeleteSynth = void (*)(fluid_synth_t*);

Write RealWrite()
{
    static const auto real = Real<Write>("fluid_synth_write_s16");
    return real;
}

PlayerCall RealPlayerStatus()
{
    static const auto real = Real<PlayerCall>("fluid_player_get_status");
    return real;
}

Ahead* Find(fluid_synth_t* synth)
{
    const auto found = aheads.find(synth);
    return found == aheads.end() ? nullptr : found->second.get();
}

Ahead* FindByPlayer(fluid_player_t* player)
{
    for (auto& [synth, ahead] : aheads)
        if (ahead->player == player)
            return ahead.get();
    return nullptr;
}

int Render(Write real, fluid_synth_t* synth, int len, void* lout, int loff, int lincr, void* rout, int roff, int rincr)
{
    rendering = true;
    const int result = real(synth, len, lout, loff, lincr, rout, roff, rincr);
    rendering = false;
    return result;
}

bool PieceEnded(const Ahead& ahead)
{
    return ahead.player && ahead.statusCurrent && RealPlayerStatus()(ahead.player) != FLUID_PLAYER_PLAYING;
}

// Renders the next frames into an emptied store. While the piece plays that is a block,
// a slice at a time, up to the slice in which the piece ends, so that its end is not
// delayed by the rest of the block; past the end only what is asked for: the fading voices.
bool Refill(Write real, fluid_synth_t* synth, Ahead& ahead, int asked)
{
    const bool ended = PieceEnded(ahead);
    const int wanted = ended ? std::min(asked, kAheadFrames) : kAheadFrames;
    int filled = 0;
    while (filled < wanted) {
        const int count = ended ? wanted : std::min(kSliceFrames, wanted - filled);
        std::int16_t* frames = ahead.frames.data() + 2 * filled;
        if (Render(real, synth, count, frames, 0, 2, frames, 1, 2) != FLUID_OK)
            return false;
        filled += count;
        ahead.statusCurrent = true;
        if (PieceEnded(ahead))
            break;
    }
    ahead.next = 0;
    ahead.end = filled;
    return true;
}

} // namespace

void RenderAhead(fluid_synth_t* synth)
{
    if (!synth || !RealWrite() || !RealPlayerStatus())
        return;
    const std::lock_guard lock(aheadMutex);
    aheads[synth] = std::make_unique<Ahead>();
}

} // namespace zobu

using namespace zobu;

extern "C" int fluid_synth_write_s16(fluid_synth_t* synth, int len, void* lout, int loff, int lincr, void* rout,
                                     int roff, int rincr)
{
    const Write real = RealWrite();
    if (!real)
        return FLUID_FAILED;
    const std::lock_guard lock(aheadMutex);
    Ahead* ahead = Find(synth);
    if (!ahead || len <= 0)
        return Render(real, synth, len, lout, loff, lincr, rout, roff, rincr);
    auto* left = static_cast<std::int16_t*>(lout);
    auto* right = static_cast<std::int16_t*>(rout);
    for (int done = 0; done < len;) {
        if (!ahead->Holding() && !Refill(real, synth, *ahead, len - done))
            return FLUID_FAILED;
        const int count = std::min(len - done, ahead->end - ahead->next);
        const std::int16_t* from = ahead->frames.data() + 2 * ahead->next;
        for (int i = 0; i < count; ++i) {
            left[loff + (done + i) * lincr] = from[2 * i];
            right[roff + (done + i) * rincr] = from[2 * i + 1];
        }
        done += count;
        ahead->next += count;
    }
    return FLUID_OK;
}

extern "C" int fluid_player_get_status(fluid_player_t* player)
{
    const PlayerCall real = RealPlayerStatus();
    if (!real)
        return FLUID_PLAYER_DONE;
    const int status = real(player);
    if (status != FLUID_PLAYER_DONE || rendering)
        return status;
    const std::lock_guard lock(aheadMutex);
    const Ahead* ahead = FindByPlayer(player);
    return ahead && (ahead->Holding() || !ahead->statusCurrent) ? FLUID_PLAYER_PLAYING : status;
}

extern "C" int fluid_player_play(fluid_player_t* player)
{
    if (!rendering) {
        const std::lock_guard lock(aheadMutex);
        if (Ahead* ahead = FindByPlayer(player))
            ahead->statusCurrent = false;
    }
    static const auto real = Real<PlayerCall>("fluid_player_play");
    return real ? real(player) : FLUID_FAILED;
}

extern "C" fluid_player_t* new_fluid_player(fluid_synth_t* synth)
{
    static const auto real = Real<NewPlayer>("new_fluid_player");
    fluid_player_t* player = real ? real(synth) : nullptr;
    const std::lock_guard lock(aheadMutex);
    if (Ahead* ahead = Find(synth); ahead && player)
        ahead->player = player;
    return player;
}

extern "C" void delete_fluid_player(fluid_player_t* player)
{
    {
        const std::lock_guard lock(aheadMutex);
        if (Ahead* ahead = FindByPlayer(player))
            ahead->player = nullptr;
    }
    static const auto real = Real<DeletePlayer>("delete_fluid_player");
    if (real)
        real(player);
}

extern "C" void delete_fluid_synth(fluid_synth_t* synth)
{
    {
        const std::lock_guard lock(aheadMutex);
        aheads.erase(synth);
    }
    static const auto real = Real<DeleteSynth>("delete_fluid_synth");
    if (real)
        real(synth);
}
