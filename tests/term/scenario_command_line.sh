# The command line, and a program that needs no display: no Qt GUI, X or Wayland library.
source "$TERM_LIB"
"$VESTMOOR_TERM" --help | grep -qF -- "--replay FILE" || fail "--help does not describe --replay"
[ "$("$VESTMOOR_TERM" --version)" = "vestmoor-term $(sed -n 's/^project(Vestmoor VERSION \([0-9.]*\).*/\1/p' "$(dirname "$TERM_LIB")/../../CMakeLists.txt")" ] ||
  fail "--version does not give the project's version"
set +e
"$VESTMOOR_TERM" --bogus 2> "$WORK/err.txt"; status=$?
[ $status = 2 ] && grep -qF "Unknown option '--bogus'" "$WORK/err.txt" || fail "a bad option gave $status"
"$VESTMOOR_TERM" --replay "$WORK/missing.vmr" 2> "$WORK/err.txt"; status=$?
[ $status = 1 ] && [ "$(wc -l < "$WORK/err.txt")" = "1" ] || fail "a missing replay gave $status"
"$VESTMOOR_TERM" < /dev/null > "$WORK/out.txt" 2> "$WORK/err.txt"; status=$?
[ $status = 1 ] && grep -qF "must be a terminal" "$WORK/err.txt" || fail "no terminal gave $status"
set -e
if ldd "$VESTMOOR_TERM" | grep -E 'libQt6(Gui|Widgets)|libX11|libxcb|libwayland'; then
  fail "vestmoor-term links a library of a display"
fi
