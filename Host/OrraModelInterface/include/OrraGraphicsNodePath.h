#pragma once
// Finding the nodes of a shape by node-id path.
//
// A path of ids is followed from the shape's children down: at each level every child whose id
// is the next id of the path is taken, so where several children share an id each of them leads
// to a match. Matches are answered in depth-first order (children in order of addition). An empty
// id path names no node. Groups on the way are entered; a node that is no group ends the search
// below it.
//
// Each match answers the node it reached, weakly held, and the product of the transforms carried
// by the groups along the path: the shape first, then each group down to the node, the node
// itself included when it is a group (so the transform maps the coordinates the node's content is
// given in to the model's). Groups without a transform count as the identity, so a match always
// has a transform unless a switch below withholds it.
#include <cstddef>
#include <vector>

#include "OrraGraphicsElementShape.h"
#include "OrraGraphicsNodeAndTransform.h"
#include "OrraGraphicsNodeReference.h"
#include "OrraOwnerPtr.h"

namespace orra
{
    class IDocument;

    // One match of a search.
    class IGraphicsNodePath
    {
    public:
        virtual ~IGraphicsNodePath() = default;
        // The node reached and the transform along the path, both taken when the search ran; the
        // node's proxy turns invalid when the node dies.
        virtual GraphicsNodeAndTransform GetGraphicsNodeAndTransform() const = 0;
        // The index of the child taken at each level, from the shape's children down.
        virtual const std::vector<int>& GetChildIndices() const = 0;
    };

    // The matches of one search; the collection owns its paths.
    class IGraphicsNodePathCollection
    {
    public:
        virtual ~IGraphicsNodePathCollection() = default;
        // Never empty, never a null entry; depth-first order.
        virtual const std::vector<const IGraphicsNodePath*>& GetPaths() const = 0;
    };

    // One search done through IGraphicsNodePathCollector::FindPaths.
    struct GraphicsNodePathSearchRecord
    {
        const IDocument* Document;
        // The shape searched (compare by address only; it may be gone). Null when the shape had
        // died before the search.
        const IGraphicsElementShape* Shape;
        GraphicsNodeIdPath NodeIdPath;
        size_t PathCount;
    };

    class IGraphicsNodePathCollector
    {
    public:
        virtual ~IGraphicsNodePathCollector() = default;

        // A collector searching shape, a shape of document. Empty for a null document or shape
        // (or while the creation switch is on). The document is borrowed; the shape is held
        // weakly, a collector whose shape died finds nothing.
        static OwnerPtr<IGraphicsNodePathCollector> Create(IDocument* document, const IGraphicsElementShape* shape);

        // Every node the path leads to; empty when none.
        virtual OwnerPtr<IGraphicsNodePathCollection> FindPaths(const GraphicsNodeIdPath& nodeIdPath) const = 0;

        virtual IDocument* GetDocument() const = 0;
        // Null once the shape died.
        virtual const IGraphicsElementShape* GetGraphicsElementShape() const = 0;

        // ---- Host switches, read when a path answers its record (Create's when it runs); all
        // default off. ----
        // Create answers empty.
        static void SetCreateFails(bool fails);
        // Records answer no transform (GetTransform null).
        static void SetAnswerWithoutTransform(bool without);
        // Records answer an empty weak pointer.
        static void SetAnswerWithoutNode(bool without);
        // Records answer the proxy of a node that no longer lives (valid pointer, invalid proxy).
        static void SetAnswerDeadNode(bool dead);
        static void ResetSwitches();

        // ---- Journal of searches, in order (bounded like every host journal, see OrraJournal.h). ----
        static const std::vector<GraphicsNodePathSearchRecord>& GetSearchRecords();
        static void ClearSearchRecords();
    };
}
