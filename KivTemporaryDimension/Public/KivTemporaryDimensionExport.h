#pragma once
// Marks what the plug-in exports; everything else stays inside it.
#if defined(_WIN32)
#if defined(KIV_TEMPORARY_DIMENSION_EXPORTS)
#define KIV_TEMPORARY_DIMENSION_EXPORT __declspec(dllexport)
#else
#define KIV_TEMPORARY_DIMENSION_EXPORT __declspec(dllimport)
#endif
#else
#define KIV_TEMPORARY_DIMENSION_EXPORT __attribute__((visibility("default")))
#endif
