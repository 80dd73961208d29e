/*
 * Finds the nodes inside an element shape that match a path of node ids, and reports each with its
 * accumulated transform and the child indices leading to it. A collector holds the shape weakly
 * and walks it depth first on each search; the matches come back in a collection that owns them.
 * Process-wide switches can make creation fail or make paths answer without a node or transform,
 * and each search is journaled in the same shared state.
 */
#include "OrraGraphicsNodePath.h"

#include <memory>
#include <utility>

#include "OrraJournal.h"
#include "OrraWeakReference.h"

namespace orra
{
    namespace
    {
        struct PathState
        {
            bool CreateFails = false;
            bool WithoutTransform = false;
            bool WithoutNode = false;
            bool DeadNode = false;
            Journal<GraphicsNodePathSearchRecord> Searches;
        };

        PathState& State()
        {
            // Never deleted, so the switches and the journal can still be reached during static
            // destruction. Collectors and paths of all documents share this one object.
            static PathState* s_state = new PathState();
            return *s_state;
        }

        class GraphicsNodePath final : public IGraphicsNodePath
        {
        public:
            GraphicsNodePath(const IGraphicsNode* node, const Matrix4d& transform, std::vector<int> childIndices)
                : m_node(node), m_transform(transform), m_childIndices(std::move(childIndices))
            {
            }

            GraphicsNodeAndTransform GetGraphicsNodeAndTransform() const override
            {
                // The switches are read at each call and not when the path is found, so flipping
                // one also changes the answers of paths already handed out.
                const PathState& state = State();
                GraphicsNodeAndTransform result;
                if (state.DeadNode)
                {
                    // A node made for the purpose and destroyed at once: its proxy outlives it.
                    OwnerPtr<IGraphicsNodeGroup> gone = IGraphicsNodeGroup::Create();
                    // The reference has been set but no longer resolves once gone leaves this
                    // scope, unlike under WithoutNode, where it is not set at all. DeadNode wins
                    // when both switches are on.
                    result.m_wpGraphicsNode.Reset(gone.get());
                }
                else if (!state.WithoutNode)
                    result.m_wpGraphicsNode = m_node;
                if (!state.WithoutTransform)
                    result.SetTransform(m_transform);
                return result;
            }

            const std::vector<int>& GetChildIndices() const override { return m_childIndices; }

        private:
            // Held weakly, so a path does not keep its node alive. The transform and the indices
            // are copies and stay readable after the node is gone.
            WeakPtr<IGraphicsNode> m_node;
            Matrix4d m_transform;
            std::vector<int> m_childIndices;
        };

        class GraphicsNodePathCollection final : public IGraphicsNodePathCollection
        {
        public:
            explicit GraphicsNodePathCollection(std::vector<std::unique_ptr<GraphicsNodePath>> paths)
                : m_owned(std::move(paths))
            {
                // A second list of plain pointers, because GetPaths returns interface pointers by
                // reference. They point at the objects in m_owned and so last exactly as long as
                // the collection.
                m_paths.reserve(m_owned.size());
                for (const std::unique_ptr<GraphicsNodePath>& path : m_owned)
                    m_paths.push_back(path.get());
            }

            const std::vector<const IGraphicsNodePath*>& GetPaths() const override { return m_paths; }

        private:
            std::vector<std::unique_ptr<GraphicsNodePath>> m_owned;
            std::vector<const IGraphicsNodePath*> m_paths;
        };

        const IGraphicsNodeGroup* AsGroup(const IGraphicsNode* node)
        {
            return dynamic_cast<const IGraphicsNodeGroup*>(node);
        }

        // outer followed, inside it, by the transform group carries (when it is a group with one).
        Matrix4d Accumulate(const Matrix4d& outer, const IGraphicsNodeGroup* group)
        {
            // No group, as for a leaf node, and a group without a transform are treated alike:
            // outer is passed on unchanged.
            const Matrix4d* own = group != nullptr ? group->GetTransform() : nullptr;
            return own != nullptr ? outer * *own : outer;
        }

        // Follows ids[level..] below group; transform is that of group's own coordinates.
        void Collect(const IGraphicsNodeGroup& group, const GraphicsNodeIdPath& ids, size_t level,
                     const Matrix4d& transform, std::vector<int>& indices,
                     std::vector<std::unique_ptr<GraphicsNodePath>>& found)
        {
            // All children are tried, since ids may repeat among siblings. For ids 7, 9 and a
            // shape whose children have ids 7, 3, 7, where each 7 has a 9 as its second child, the
            // paths found are [0, 1] and [2, 1]. The caller has to keep level below ids.size().
            const int count = group.GetChildCount();
            for (int i = 0; i < count; ++i)
            {
                const IGraphicsNode* child = group.GetChild(i);
                // A mismatch is not searched further down: each id in the path has to match a
                // direct child of the node before it.
                if (child == nullptr || child->GetId() != ids[level])
                    continue;
                const IGraphicsNodeGroup* childGroup = AsGroup(child);
                const Matrix4d childTransform = Accumulate(transform, childGroup);
                indices.push_back(i);
                // The last id may name any kind of node, and the transform then includes the
                // node's own if it is a group. Before the last id a node that is not a group ends
                // the branch.
                if (level + 1 == ids.size())
                    found.push_back(std::make_unique<GraphicsNodePath>(child, childTransform, indices));
                else if (childGroup != nullptr)
                    Collect(*childGroup, ids, level + 1, childTransform, indices, found);
                // One index list is shared by the whole recursion, so each push is undone before
                // the next sibling. The path found has taken its own copy.
                indices.pop_back();
            }
        }

        class GraphicsNodePathCollector final : public IGraphicsNodePathCollector
        {
        public:
            GraphicsNodePathCollector(IDocument* document, const IGraphicsElementShape* shape)
                : m_document(document), m_shape(shape)
            {
            }

            OwnerPtr<IGraphicsNodePathCollection> FindPaths(const GraphicsNodeIdPath& nodeIdPath) const override
            {
                // Null once the shape has been destroyed; the search then finds nothing but is
                // still recorded.
                const IGraphicsElementShape* shape = m_shape.Get();
                std::vector<std::unique_ptr<GraphicsNodePath>> found;
                if (shape != nullptr && !nodeIdPath.empty())
                {
                    std::vector<int> indices;
                    // The walk starts from the shape's own transform, while the shape's own id is
                    // not part of the path.
                    Collect(*shape, nodeIdPath, 0, Accumulate(Matrix4d::Identity(), shape), indices, found);
                }
                // Has to come before the return below, which moves found away and would lose the
                // count.
                State().Searches.Append(GraphicsNodePathSearchRecord{m_document, shape, nodeIdPath, found.size()});
                // No match gives a null pointer and not an empty collection, so callers have to
                // test the result before using it.
                if (found.empty())
                    return OwnerPtr<IGraphicsNodePathCollection>();
                return OwnerPtr<IGraphicsNodePathCollection>(new GraphicsNodePathCollection(std::move(found)));
            }

            IDocument* GetDocument() const override { return m_document; }
            const IGraphicsElementShape* GetGraphicsElementShape() const override { return m_shape.Get(); }

        private:
            IDocument* m_document;
            WeakPtr<IGraphicsElementShape> m_shape;
        };
    }

    OwnerPtr<IGraphicsNodePathCollector> IGraphicsNodePathCollector::Create(IDocument* document,
                                                                            const IGraphicsElementShape* shape)
    {
        if (document == nullptr || shape == nullptr || State().CreateFails)
            return OwnerPtr<IGraphicsNodePathCollector>();
        return OwnerPtr<IGraphicsNodePathCollector>(new GraphicsNodePathCollector(document, shape));
    }

    void IGraphicsNodePathCollector::SetCreateFails(bool fails) { State().CreateFails = fails; }
    void IGraphicsNodePathCollector::SetAnswerWithoutTransform(bool without) { State().WithoutTransform = without; }
    void IGraphicsNodePathCollector::SetAnswerWithoutNode(bool without) { State().WithoutNode = without; }
    void IGraphicsNodePathCollector::SetAnswerDeadNode(bool dead) { State().DeadNode = dead; }

    void IGraphicsNodePathCollector::ResetSwitches()
    {
        // Clears the four switches and leaves the search journal alone; that has its own
        // ClearSearchRecords.
        PathState& state = State();
        state.CreateFails = false;
        state.WithoutTransform = false;
        state.WithoutNode = false;
        state.DeadNode = false;
    }

    const std::vector<GraphicsNodePathSearchRecord>& IGraphicsNodePathCollector::GetSearchRecords()
    {
        // A reference into the live journal: later searches and ClearSearchRecords change what the
        // caller sees.
        return State().Searches.Records();
    }

    void IGraphicsNodePathCollector::ClearSearchRecords() { State().Searches.Clear(); }
}
