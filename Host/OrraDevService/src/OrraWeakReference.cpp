/*
 * A proxy deletes itself once its referent and all holders release it.
 */
#include "OrraWeakReference.h"

namespace orra
{
    void WeakReferenceable::Proxy::UnRef()
    {
        if (--m_count == 0)
            delete this;
    }
}
