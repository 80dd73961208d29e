/*
 * Keeps the element joins of every document in one process-wide map from document address to an
 * ordered list. Adding a join creates the document's list on demand and, the first time, registers
 * a listener that drops a list when its document is destroyed. Lookups, removal and counting only
 * search the map, so they never create a list. The lists own the joins; callers receive borrowed
 * pointers that end with the join's removal or its document's list.
 */
#include "OrraElementJoin.h"

#include <map>
#include <memory>

#include "OrraDocument.h"
#include "OrraElement.h"

namespace orra
{
    namespace
    {
        class ElementJoin final : public IElementJoin
        {
        public:
            ElementJoin(const ElementId& firstId, JoinPosition firstPosition, const ElementId& secondId,
                        JoinPosition secondPosition)
                : m_firstId(firstId), m_secondId(secondId), m_firstPosition(firstPosition),
                  m_secondPosition(secondPosition)
            {
            }
            ElementId GetFirstElementId() const override { return m_firstId; }
            ElementId GetSecondElementId() const override { return m_secondId; }
            JoinPosition GetFirstJoinPosition() const override { return m_firstPosition; }
            JoinPosition GetSecondJoinPosition() const override { return m_secondPosition; }

            // Id and position must match on the same side: a join of A at End with B at Start
            // names A at End, but not A at Start.
            bool Names(const ElementId& id, JoinPosition position) const
            {
                return (m_firstId == id && m_firstPosition == position) ||
                       (m_secondId == id && m_secondPosition == position);
            }

        private:
            ElementId m_firstId;
            ElementId m_secondId;
            JoinPosition m_firstPosition;
            JoinPosition m_secondPosition;
        };

        using JoinTable = std::vector<std::unique_ptr<ElementJoin>>;

        std::map<const IDocument*, JoinTable>& Tables()
        {
            // Allocated once and never deleted, so documents destroyed during program exit still
            // find a live map.
            static auto* s_tables = new std::map<const IDocument*, JoinTable>();
            return *s_tables;
        }

        // Entries are keyed by address, so one left behind could be taken for that of a later
        // document allocated at the same place.
        void ForgetDocument(const IDocument* pDoc) { Tables().erase(pDoc); }

        JoinTable& TableOf(const IDocument* pDoc)
        {
            // A local static is initialised once, so the listener is registered on the first call
            // only, before any list exists.
            static const bool s_listening = (Document::AddDestructionListener(&ForgetDocument), true);
            (void)s_listening;
            // Inserts an empty list for a new document; callers must rule out null first.
            return Tables()[pDoc];
        }
    }

    std::vector<const IElementJoin*> ElementJoinUtils::GetElementJoinByJoinPosition(IDocument* pDoc,
                                                                                    const ElementId& elementId,
                                                                                    JoinPosition joinPosition)
    {
        std::vector<const IElementJoin*> joins;
        if (pDoc == nullptr)
            return joins;
        auto it = Tables().find(pDoc);
        if (it == Tables().end())
            return joins;
        // Each join is tested once, so one whose two sides both match is still listed a single
        // time.
        for (const std::unique_ptr<ElementJoin>& join : it->second)
            if (join->Names(elementId, joinPosition))
                joins.push_back(join.get());
        return joins;
    }

    bool ElementJoinUtils::HasElementJoinByJoinPosition(const IElement* pElement, JoinPosition joinPosition)
    {
        if (pElement == nullptr)
            return false;
        return !GetElementJoinByJoinPosition(pElement->GetDocument(), pElement->GetElementId(), joinPosition).empty();
    }

    const IElementJoin* ElementJoinUtils::AddElementJoin(IDocument* pDoc, const ElementId& firstId,
                                                         JoinPosition firstPosition, const ElementId& secondId,
                                                         JoinPosition secondPosition)
    {
        if (pDoc == nullptr)
            return nullptr;
        JoinTable& table = TableOf(pDoc);
        // Neither the ids nor duplicates are checked: adding the same pair twice stores two joins.
        // As the list holds owning pointers, its growth does not move the joins and returned
        // addresses stay valid.
        table.push_back(std::make_unique<ElementJoin>(firstId, firstPosition, secondId, secondPosition));
        return table.back().get();
    }

    bool ElementJoinUtils::RemoveElementJoin(IDocument* pDoc, const IElementJoin* pJoin)
    {
        // A null document is never given a list, so it ends here with false.
        auto it = Tables().find(pDoc);
        if (it == Tables().end())
            return false;
        for (auto join = it->second.begin(); join != it->second.end(); ++join)
        {
            // Compares addresses only and never reads through pJoin, so a null or already removed
            // pointer is not dereferenced.
            if (join->get() == pJoin)
            {
                // Destroys the join and keeps the others in order. The erase invalidates the
                // iterator, so the loop must end here.
                it->second.erase(join);
                return true;
            }
        }
        return false;
    }

    size_t ElementJoinUtils::GetJoinCount(const IDocument* pDoc)
    {
        auto it = Tables().find(pDoc);
        // A document without a list counts as 0, the same as one whose joins were all removed.
        return it == Tables().end() ? 0 : it->second.size();
    }
}
