#pragma once
// Entry points the host's add-in loader calls when it loads and unloads the plug-in.
#include "KivTemporaryDimensionExport.h"

extern "C"
{
    KIV_TEMPORARY_DIMENSION_EXPORT void InitializeAddin();
    KIV_TEMPORARY_DIMENSION_EXPORT void UnInitializeAddin();
}
