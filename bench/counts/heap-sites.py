#!/usr/bin/env python3
"""What a settled scene's dimensions hold, by allocation site, from the last snapshot of a massif
profile of `KivRegenerationCounts KIND hold N` (run with --detailed-freq=1, so that the last
snapshot is detailed, and --time-unit=B), built with ORRA_HOST_STORAGE_FROM_HEAP on (so that every object of the
host's storage is a heap block of its own, named by its site). Counts the blocks allocated while dimensions were made (the factory) or
regenerated (Settle), not those of the walls, the view, the styles or the host's journals, and
names each by the first frame of the repository's own code above the allocator (an owner
pointer's deleter is named so). Prints bytes per dimension, largest first.

usage: heap-sites.py MASSIF_OUT N [TOP]"""
import re
import sys

FRAME = re.compile(r"^( *)n(\d+): (\d+) (?:0x[0-9A-F]+: )?(.*)$")
OWN = re.compile(r"\((Orra|Kiv|Tulo|Ruvi|Pesk)[A-Za-z0-9]*\.(h|cpp):\d+\)")
SKIPPED = ("AddWall", "CreateModelView", "AddTemporaryDimensionStyles", "OrraJournal.h")
COUNTED = ("kivbench::BuildScene", "kivbench::Settle")
# Frames of the host's storage itself: the site is the caller.
ALLOCATOR = ("OrraHostAllocated.h", "OrraHostAllocator.cpp", "new_allocator.h", "alloc_traits.h", "stl_vector.h")


def last_tree(path):
    tree, current = [], None
    for line in open(path, encoding="utf-8", errors="replace"):
        if line.startswith("heap_tree="):
            current = [] if line.strip() in ("heap_tree=detailed", "heap_tree=peak") else None
            if current is not None:
                tree = current
            continue
        if current is not None and FRAME.match(line):
            current.append(line.rstrip("\n"))
    return tree


def sites(tree):
    """Yields (path of descriptions from the allocation point up, bytes) for each block of bytes
    no child accounts for."""
    stack = []  # (depth, bytes, description, children bytes)
    def close(to_depth):
        while stack and stack[-1][0] >= to_depth:
            depth, size, desc, children = stack.pop()
            own = size - children
            if own > 0 and len(stack) > 0:
                yield [s[2] for s in stack[1:]] + [desc], own
    for line in tree:
        m = FRAME.match(line)
        depth, size, desc = len(m.group(1)), int(m.group(3)), m.group(4)
        yield from close(depth)
        if stack:
            stack[-1][3] += size
        stack.append([depth, size, desc, 0])
    yield from close(0)


def main():
    path, count = sys.argv[1], int(sys.argv[2])
    top = int(sys.argv[3]) if len(sys.argv) > 3 else 12
    totals = {}
    for frames, size in sites(last_tree(path)):
        text = " ".join(frames)
        if any(s in text for s in SKIPPED) or not any(c in text for c in COUNTED):
            continue
        name = "(elsewhere)"
        for frame in frames:
            if any(a in frame for a in ALLOCATOR):
                continue
            if "OrraOwnerPtr.h" in frame:
                name = "owner-pointer deleters (OrraOwnerPtr.h)"
                break
            own = OWN.search(frame)
            if own:
                name = re.sub(r"\(([^()]*)\)$", "", frame).strip()
                name = re.sub(r"\s+\(.*$", "", name) + " " + own.group(0)
                break
        totals[name] = totals.get(name, 0) + size
    total = sum(totals.values())
    print(f"{'bytes per dimension':>20}  site (first frame of the repository's code)")
    for name, size in sorted(totals.items(), key=lambda item: -item[1])[:top]:
        print(f"{size / count:20.1f}  {name[:150]}")
    print(f"{total / count:20.1f}  in all (requested bytes, without the allocator's headers)")


if __name__ == "__main__":
    main()
