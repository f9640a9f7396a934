# Checks that every named namespace the sources it reads open at file scope
# is autorun or within it (namespace aliases and anonymous namespaces are
# fine). A namespace's end is the "}  // namespace" line that clang-format
# gives it. Prints one line a problem, FILE:LINE: what to do.

# The files to read, one a line, in the file named by -v list.
BEGIN { while ((getline name < list) > 0) ARGV[ARGC++] = name }

FNR == 1 { depth = 0 }
/^namespace[ \t]/ {
    rest = $0
    sub(/^namespace[ \t]+/, "", rest)
    if (rest ~ /^[A-Za-z_][A-Za-z0-9_:]*[ \t]*=/) next
    name = rest
    sub(/[ \t]*\{.*$/, "", name)
    if (depth == 0 && name != "" && name != "autorun" && name !~ /^autorun::/)
        printf "%s:%d: namespace %s is outside autorun: open it as autorun::%s or within another " \
            "autorun::... (docs/style.md)\n", FILENAME, FNR, name, name
    if (rest ~ /\{/) depth++
    if (rest ~ /\}/) depth--
    next
}
/^\}[ \t]*\/\/[ \t]*namespace/ { if (depth > 0) depth-- }
