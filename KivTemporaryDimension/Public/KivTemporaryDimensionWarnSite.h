#pragma once
// Where a debug warning comes from: the source file and line, the compiler's signature of the
// function that warns (__PRETTY_FUNCTION__; the warning carries only its qualified name) and the
// date the warning carries. Routines shared by several callers take the caller's site, so that
// their warnings name the caller.
namespace kiv
{
    struct DebugWarnSite
    {
        const char* File;
        int Line;
        const char* Function;
        const wchar_t* Date;
    };
}
