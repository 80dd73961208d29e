/*
 * Keeps wall information in one process-wide map keyed by document address and element id, and
 * journals each lookup. The public functions reach it through TheMiddleware, whose first call
 * creates the table and registers ForgetDocument as a destruction listener. That listener removes
 * a dying document's walls and calls, so a later document at the same address does not inherit
 * them.
 */
#include "TuloMWAPWall.h"

#include <algorithm>
#include <map>
#include <utility>

#include "OrraDocument.h"
#include "OrraJournal.h"

namespace
{
    using WallKey = std::pair<const orra::IDocument*, orra::ElementId>;

    struct Middleware
    {
        std::map<WallKey, TULOMWAPWallInfo> Walls;
        orra::Journal<TULOMWAPWallInfoCall> Calls;
    };

    void ForgetDocument(const orra::IDocument* pDocument);

    Middleware& TheMiddleware()
    {
        // Never deleted, so documents destroyed during static destruction can still reach it
        // through ForgetDocument.
        static Middleware* s_middleware = new Middleware();
        // The comma expression ties the registration to a static's initialisation, which happens
        // once.
        static const bool s_listening = (orra::Document::AddDestructionListener(&ForgetDocument), true);
        (void)s_listening;
        return *s_middleware;
    }

    // Nothing stays keyed by the address of a document that is gone.
    void ForgetDocument(const orra::IDocument* pDocument)
    {
        Middleware& middleware = TheMiddleware();
        // Erasing invalidates the iterator, so the loop continues from the one erase returns.
        for (auto it = middleware.Walls.begin(); it != middleware.Walls.end();)
            it = it->first.first == pDocument ? middleware.Walls.erase(it) : std::next(it);
        middleware.Calls.RemoveIf([pDocument](const TULOMWAPWallInfoCall& call) { return call.Document == pDocument; });
    }
}

TULOMWAPWallInfo::TULOMWAPWallInfo() : HasThirdPoint(false), FirstPoint(), SecondPoint(), ThirdPoint(), Height(0.0) {}

bool ITULOMWAPWall::GetWallInfo(const orra::IDocument* pDocument, const orra::ElementId& elementId,
                                TULOMWAPWallInfo& info)
{
    Middleware& middleware = TheMiddleware();
    // A null document goes straight to end() and is journaled as unanswered.
    auto found = pDocument != nullptr ? middleware.Walls.find(WallKey(pDocument, elementId)) : middleware.Walls.end();
    bool answered = found != middleware.Walls.end();
    if (answered)
        info = found->second;
    middleware.Calls.Append(TULOMWAPWallInfoCall{pDocument, elementId, answered});
    return answered;
}

void ITULOMWAPWall::SetWallInfo(const orra::IDocument* pDocument, const orra::ElementId& elementId,
                                const TULOMWAPWallInfo& info)
{
    if (pDocument == nullptr)
        return;
    TheMiddleware().Walls[WallKey(pDocument, elementId)] = info;
}

bool ITULOMWAPWall::RemoveWallInfo(const orra::IDocument* pDocument, const orra::ElementId& elementId)
{
    // A null document gives false, because SetWallInfo stores nothing under one.
    return TheMiddleware().Walls.erase(WallKey(pDocument, elementId)) != 0;
}

size_t ITULOMWAPWall::GetWallInfoCount() { return TheMiddleware().Walls.size(); }

const std::vector<TULOMWAPWallInfoCall>& ITULOMWAPWall::GetCalls() { return TheMiddleware().Calls.Records(); }

void ITULOMWAPWall::ClearCalls() { TheMiddleware().Calls.Clear(); }
