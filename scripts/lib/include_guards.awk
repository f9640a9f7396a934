# Checks the include guards of the headers it reads (paths relative to the
# tree's top): AUTORUN_ and the path without its include and src folders,
# upper case, every character but a letter or digit as _; an #ifndef and
# #define pair before any other directive, #endif last, and no guard that
# another header has too. Prints one line a problem, FILE:LINE: what to do.
# With -v fix=1 it rewrites wrong or missing guards instead (in FILE.lint-fix,
# whose FILE it appends to the file named by -v fixed).

function derived(path, parts, n, i, name) {
    n = split(path, parts, "/")
    name = "AUTORUN"
    for (i = 1; i <= n; i++)
        if (parts[i] != "include" && parts[i] != "src") name = name "_" parts[i]
    name = toupper(name)
    gsub(/[^A-Z0-9]/, "_", name)
    return name
}

function problem(line, text) { printf "%s:%d: %s\n", file, line, text }

# The guard's three lines with the derived name; the #endif's comment too if
# it named the old guard.
function rewrite(out, i, line) {
    out = file ".lint-fix"
    for (i = 1; i <= lines; i++) {
        line = text[i]
        if (i == at) line = "#ifndef " want
        else if (i == at + 1) line = "#define " want
        else if (i == lastline && index(line, guard)) line = "#endif  // " want
        print line > out
    }
    close(out)
    print file >> fixed
}

# A guard around the whole header, after its leading comment (in place of
# any #pragma once).
function add(out, i) {
    out = file ".lint-fix"
    for (i = 1; i <= lines; i++) {
        if (i == body) printf "#ifndef %s\n#define %s\n\n", want, want > out
        if (i != pragma) print text[i] > out
    }
    if (body > lines) printf "#ifndef %s\n#define %s\n", want, want > out
    printf "\n#endif\n" > out
    close(out)
    print file >> fixed
}

function finish() {
    if (file == "") return
    if (state == "top" && !body) body = lines + 1
    if (state == "guarded") {
        if (guard != want) {
            if (fix) {
                rewrite()
                guard = want
            } else {
                problem(at, "include guard " guard " should be " want \
                    ", derived from the path (scripts/lint --fix-guards rewrites it)")
            }
        }
        if (last !~ /^#endif/)
            problem(lastline, "the include guard's #endif must be the header's last line")
    } else if (state == "nodefine") {
        problem(at + 1, "#ifndef " guard " must be followed by #define " guard)
    } else if (fix) {
        add()
        state = "guarded"
        guard = want
        at = body
    } else {
        problem(1, "no include guard: open with #ifndef " want " and #define " want \
            ", close with #endif (scripts/lint --fix-guards adds it)")
    }
    if (state != "guarded" && state != "nodefine") return
    if (guard in owner)
        problem(at, "include guard " guard " is also " owner[guard] \
            "'s: two headers whose paths give one guard need other names")
    else
        owner[guard] = file
}

# The files to read, one a line, in the file named by -v list.
BEGIN { while ((getline name < list) > 0) ARGV[ARGC++] = name }

FNR == 1 {
    finish()
    file = FILENAME
    want = derived(file)
    state = "top"
    guard = ""
    at = body = pragma = lines = lastline = 0
    last = ""
}
{ text[++lines] = $0 }
/[^ \t]/ { last = $0; lastline = FNR }
state == "define" {
    state = ($1 == "#define" && $2 == guard) ? "guarded" : "nodefine"
    next
}
state == "top" && /^[ \t]*#/ {
    if ($1 == "#ifndef") {
        guard = $2
        at = FNR
        state = "define"
    } else if ($1 == "#pragma" && $2 == "once") {
        pragma = FNR
    } else {
        state = "none"
        if (!body) body = FNR
    }
    next
}
state == "top" && !body && !/^[ \t]*(\/\/|$)/ { body = FNR }
END { finish() }
