#!/usr/bin/env python3
# Writes the two generated code bases the call-tree measurements run on, under the folder given:
#   shared/  31 .c files and 32 headers, 34,000 lines, every .c including a common header and
#            eight others;
#   sjis/    138 .c files of 67 to 799 lines with Shift-JIS comments, 25,000 lines in all,
#            each including three of twelve headers.
# The same seed gives the same bytes every time.
import os, random, sys
root = sys.argv[1]
JP = [b"\x8f\x88\x97\x9d", b"\x95\x5c\x8e\xa6", b"\x83\x5c\x81\x5b\x83\x67", b"\x8a\xd6\x90\x94",
      b"\x83\x7b\x83\x5e\x83\x93"]
rng = random.Random(25)

def header(name, index, lines):
    out = [b"/* " + rng.choice(JP) + b" " + name.encode() + b" */", b"#ifndef H%d" % index, b"#define H%d" % index]
    k = 0
    while len(out) < lines - 1:
        k += 1
        out += [b"#define LIMIT_%d_%d %d" % (index, k, k),
                b"typedef struct rec_%d_%d { int n; char *s; } Rec_%d_%d;" % (index, k, index, k),
                b"enum mode_%d_%d { ON_%d_%d, OFF_%d_%d };" % (index, k, index, k, index, k),
                b"extern int count_%d_%d;" % (index, k),
                b"int api_%d_%d(Rec_%d_%d *r, int n);  /* " % (index, k, index, k) + rng.choice(JP) + b" */"]
    out.append(b"#endif")
    return b"\r\n".join(out[:lines]) + b"\r\n"

def source(index, lines, includes, nfuncs_total, jp):
    out = [b"/* " + rng.choice(JP) + b" file %d */" % index]
    out += [b'#include "%s"' % h.encode() for h in includes]
    k = 0
    while len(out) < lines:
        k += 1
        out.append(b"/* " + (rng.choice(JP) if jp else b"helper") + b" */")
        out.append(b"static int fn_%d_%d(int a, char *p)" % (index, k))
        out.append(b"{")
        out.append(b"    int i, x = 0;")
        for _ in range(rng.randint(3, 12)):
            f, g = rng.randrange(nfuncs_total[0]), rng.randint(1, 20)
            r = rng.random()
            if r < 0.4:
                out.append(b"    x += fn_%d_%d(a, p);" % (f, g) if f != index else b"    x += fn_%d_%d(a, p);" % (index, max(1, k - 1)))
            elif r < 0.6:
                out.append(b"    for (i = 0; i < a; i++) {")
                out.append(b"        if (p[i] == '\\\\') x++;  // " + rng.choice(JP))
                out.append(b"    }")
            elif r < 0.8:
                out.append(b'    printf("' + rng.choice(JP) + b' %d\\n", x);')
            else:
                out.append(b"    x = LIMIT_0_1 + api_0_%d(0, a);" % rng.randint(1, 5))
        out.append(b"    return x;")
        out.append(b"}")
        out.append(b"")
    return b"\r\n".join(out[:lines]) + b"\r\n"

def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)

shared = os.path.join(root, "shared")
heads = ["common.h"] + ["mod%d.h" % i for i in range(31)]
for i, h in enumerate(heads):
    write(shared, h, header(h, i, 300 if i == 0 else 200))
for i in range(31):
    inc = ["common.h"] + rng.sample(heads[1:], 8)
    write(shared, "file%d.c" % i, source(i, 880, inc, [31], False))

sjis = os.path.join(root, "sjis")
heads = ["kernel.h"] + ["dev%d.h" % i for i in range(11)]
for i, h in enumerate(heads):
    write(sjis, h, header(h, i, 150))
sizes = [rng.randint(67, 799) for _ in range(138)]
scale = 25000 / sum(sizes)
for i in range(138):
    inc = ["kernel.h"] + rng.sample(heads[1:], 2)
    write(sjis, "task%d.c" % i, source(i, max(67, min(799, int(sizes[i] * scale))), inc, [138], True))
