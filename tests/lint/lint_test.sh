#!/bin/sh
# scripts/lint over a small clean tree, then over copies of it with one
# fault each: a shellcheck finding (in a *.sh file and in a script known by
# its #! line only), a check disabled with no reason, an unformatted source, a guard that is not derived from
# the path, a guard two headers share, a header without a guard, a
# namespace outside autorun, a test of the platform in the program's code. Each must fail lint with the file and line
# named. Then --fix-guards mends the guards. The trees stay in WORK_DIR.
# Usage: lint_test.sh LINT WORK_DIR
set -u
lint=$1
work=$2
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The clean tree: a sourced helper and a script that sources it, a header
# of a library and one of a tool, and sources with every namespace the rule
# lets through.
clean_tree() {
    mkdir -p "$1/scripts" "$1/lib/include/lib" "$1/lib/src" "$1/tools/probe" "$1/app"
    cat >"$1/lib/common.sh" <<'SH'
# shellcheck shell=sh
greet() { printf '%s\n' "hello $1"; }
SH
    cat >"$1/scripts/run" <<'SH'
#!/bin/sh
set -eu
# shellcheck source=lib/common.sh
. "$(dirname "$0")/../lib/common.sh"
greet "${1:-world}"
SH
    cat >"$1/lib/include/lib/shape.h" <<'CPP'
// A shape.
#ifndef AUTORUN_LIB_LIB_SHAPE_H
#define AUTORUN_LIB_LIB_SHAPE_H

namespace autorun::lib {
int Sides();
}  // namespace autorun::lib

#endif
CPP
    cat >"$1/tools/probe/probe-tool.h" <<'CPP'
#ifndef AUTORUN_TOOLS_PROBE_PROBE_TOOL_H
#define AUTORUN_TOOLS_PROBE_PROBE_TOOL_H
#endif
CPP
    cat >"$1/lib/src/shape.cpp" <<'CPP'
#include <lib/shape.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace autorun::lib {
namespace detail {
int Four() {
    return 4;
}
}  // namespace detail
namespace {
int Sides(int n) {
    return n;
}
}  // namespace

int Sides() {
    return Sides(detail::Four());
}
}  // namespace autorun::lib
CPP
    # The program's own code is MFC-style, outside the namespace rule.
    cat >"$1/app/app.cpp" <<'CPP'
namespace helpers {
int One() {
    return 1;
}
}  // namespace helpers
CPP
}

# Runs lint over the tree $1; sets output and status.
run_lint() {
    output=$("$lint" "$@" 2>&1)
    status=$?
}

clean_tree "$work/clean" || exit 1
run_lint "$work/clean"
if [ "$status" != 0 ]; then
    fail "the clean tree does not pass lint ($work/clean): $output"
else
    echo "clean tree: $(echo "$output" | tail -n1)"
fi

# Each fault: its name, the shell command that plants it in the tree's copy
# (the current directory), and what lint must say of it (a grep pattern).
while IFS='|' read -r name plant expected; do
    tree="$work/$name"
    rm -rf "$tree"
    cp -R "$work/clean" "$tree"
    (cd "$tree" && eval "$plant") || fail "$name: could not plant the fault"
    run_lint "$tree"
    if [ "$status" = 0 ]; then
        fail "$name: lint passed the tree ($tree)"
    elif ! echo "$output" | grep -q -- "$expected"; then
        fail "$name: lint did not say /$expected/ ($tree): $output"
    elif ! echo "$output" | tail -n1 | grep -q '^lint: [0-9]* problems'; then
        fail "$name: the last line does not sum up: $(echo "$output" | tail -n1)"
    else
        echo "$name: $(echo "$output" | grep -- "$expected" | head -n1)"
    fi
done <<'FAULTS'
shellcheck in a .sh file|echo 'greet() { echo $1; }' >>lib/common.sh|^lib/common.sh:3:.*SC2086
shellcheck check disabled without a reason|sed -i '1a # shellcheck disable=SC2034' lib/common.sh|^lib/common.sh:2: the shellcheck directive disables a check without a reason
shellcheck in a script by its #! line|printf '#!/bin/bash\ncd $1\n' >tools/probe/setup|^tools/probe/setup:2:.*SC2086
unformatted source|sed -i 's/return 4;/return   4;/' lib/src/shape.cpp|^lib/src/shape.cpp:10:.*scripts/format fixes it
guard not from the path|sed -i 's/AUTORUN_LIB_LIB_SHAPE_H/AUTORUN_SHAPE_H/' lib/include/lib/shape.h|^lib/include/lib/shape.h:2: include guard AUTORUN_SHAPE_H should be AUTORUN_LIB_LIB_SHAPE_H
guard two headers share|mkdir -p lib/src/lib && cp lib/include/lib/shape.h lib/src/lib/shape.h|^lib/src/lib/shape.h:2: include guard AUTORUN_LIB_LIB_SHAPE_H is also lib/include/lib/shape.h's
header without a guard|printf '// Nothing guarded.\nint Two();\n' >lib/src/two.h|^lib/src/two.h:1: no include guard
guard without its define|sed -i '3s/.*/#define AUTORUN_OTHER_H/' lib/include/lib/shape.h|^lib/include/lib/shape.h:3: #ifndef AUTORUN_LIB_LIB_SHAPE_H must be followed by #define
guard not closing the header|echo 'int Three();' >>tools/probe/probe-tool.h|^tools/probe/probe-tool.h:4: the include guard's #endif must be
platform test in the program|printf '#ifdef _WIN32\n#endif\n' >>app/app.cpp|^app/app.cpp:6: the program asks which platform it is on
namespace outside autorun|printf 'namespace shapes {\nint Five();\n}\n' >>lib/src/shape.cpp|^lib/src/shape.cpp:23: namespace shapes is outside autorun
namespace outside autorun in a header|sed -i 's/^namespace autorun::lib {/namespace lib {/; s#^}  // namespace autorun::lib#}  // namespace lib#' lib/include/lib/shape.h|^lib/include/lib/shape.h:5: namespace lib is outside autorun
FAULTS

# --fix-guards: a guard not from the path and a missing one, both rewritten
# to the rule, after which the tree passes.
tree="$work/fix-guards"
rm -rf "$tree"
cp -R "$work/clean" "$tree"
sed -i 's/AUTORUN_LIB_LIB_SHAPE_H/SHAPE_H/' "$tree/lib/include/lib/shape.h"
printf '// Nothing guarded.\nint Two();\n' >"$tree/lib/src/two.h"
run_lint --fix-guards "$tree"
if [ "$status" != 0 ]; then
    fail "after --fix-guards the tree does not pass ($tree): $output"
elif [ "$(sed -n '2p;3p' "$tree/lib/include/lib/shape.h")" != "$(printf '#ifndef AUTORUN_LIB_LIB_SHAPE_H\n#define AUTORUN_LIB_LIB_SHAPE_H')" ]; then
    fail "--fix-guards did not derive shape.h's guard: $(cat "$tree/lib/include/lib/shape.h")"
elif [ "$(cat "$tree/lib/src/two.h")" != "$(printf '// Nothing guarded.\n#ifndef AUTORUN_LIB_TWO_H\n#define AUTORUN_LIB_TWO_H\n\nint Two();\n\n#endif')" ]; then
    fail "--fix-guards did not guard two.h: $(cat "$tree/lib/src/two.h")"
else
    echo "fix-guards: $(echo "$output" | grep -c 'rewrote the include guard') guards rewritten, then $(echo "$output" | tail -n1)"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failures (the trees are in $work)" >&2
    exit 1
fi
rm -rf "$work"
echo "PASS"
