#pragma once
// Element joins: two elements joined at one end each (or in the middle).
//
// Each document has its own join table, listed in order of addition. An element is joined at a
// position when either side of a join names it with that position. Joins naming deleted
// elements stay until removed; a document's table goes away with the document.
#include <cstdint>
#include <vector>

#include "OrraElementId.h"

namespace orra
{
    class IDocument;
    class IElement;

    enum class JoinPosition : int32_t
    {
        Start = 0,
        End = 1,
        Middle = 2
    };

    class IElementJoin
    {
    public:
        virtual ~IElementJoin() = default;
        virtual ElementId GetFirstElementId() const = 0;
        virtual ElementId GetSecondElementId() const = 0;
        virtual JoinPosition GetFirstJoinPosition() const = 0;
        virtual JoinPosition GetSecondJoinPosition() const = 0;
    };

    class ElementJoinUtils
    {
    public:
        // The joins of the element at that position, in order of addition; empty for a null document.
        static std::vector<const IElementJoin*> GetElementJoinByJoinPosition(IDocument* pDoc,
                                                                             const ElementId& elementId,
                                                                             JoinPosition joinPosition);
        // False for a null element.
        static bool HasElementJoinByJoinPosition(const IElement* pElement, JoinPosition joinPosition);

        // Scene building.
        static const IElementJoin* AddElementJoin(IDocument* pDoc, const ElementId& firstId, JoinPosition firstPosition,
                                                  const ElementId& secondId, JoinPosition secondPosition);
        static bool RemoveElementJoin(IDocument* pDoc, const IElementJoin* pJoin);
        static size_t GetJoinCount(const IDocument* pDoc);
    };
}
