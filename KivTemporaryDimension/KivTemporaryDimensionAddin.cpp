#include "KivTemporaryDimensionAddin.h"

// Everything the plug-in needs is registered while it loads; the entry points have nothing left to do.
void InitializeAddin() {}
void UnInitializeAddin() {}
