#!/usr/bin/env bash
# Runs scripts/setup (path in $1) with dpkg-query, apt-get, sudo and id replaced by fakes on PATH:
# dpkg-query reports every package fully installed except those given a status in $STATUS_FILE
# ("package status" lines; "none" for a package dpkg does not know) and logs its calls to
# $QUERIES, apt-get and sudo append their arguments to $CALLS, id answers $FAKE_UID.
set -uo pipefail
setup="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
# dpkg-query -W -f='${Package} ${Status}\n' PACKAGE...
echo "dpkg-query $*" >>"$QUERIES"
shift 2
code=0
for p in "$@"; do
  line="$(grep -m1 "^$p " "$STATUS_FILE")" || line="$p install ok installed"
  status="${line#* }"
  if [ "$status" = none ]; then
    echo "dpkg-query: no packages found matching $p" >&2
    code=1
  else
    echo "$p $status"
  fi
done
exit $code
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "apt-get $*" >>"$CALLS"
FAKE
cat >"$work/bin/sudo" <<'FAKE'
#!/usr/bin/env bash
echo "sudo" >>"$CALLS"
exec "$@"
FAKE
cat >"$work/bin/id" <<'FAKE'
#!/usr/bin/env bash
echo "$FAKE_UID"
FAKE
chmod +x "$work/bin/"*

export PATH="$work/bin:$PATH" STATUS_FILE="$work/status" CALLS="$work/calls" QUERIES="$work/queries"
export FAKE_UID=0
failed=0
passed=0

# run NAME EXPECTED-EXIT STATUS-LINES SET...: runs the set-up and leaves its calls in $CALLS.
run() {
  local name="$1" expected="$2" statuses="$3"
  shift 3
  printf '%s' "$statuses" >"$STATUS_FILE"
  : >"$CALLS"
  : >"$QUERIES"
  bash "$setup" "$@" >"$work/out" 2>&1
  local code=$?
  if [ "$code" -ne "$expected" ]; then
    fail "$name: exit $code, expected $expected ($(cat "$work/out"))"
    return 1
  fi
}
fail() {
  echo "FAILED: $*"
  failed=$((failed + 1))
}
# The packages of the install call, one a line, sorted; empty when nothing was installed.
installed() {
  grep '^apt-get install' "$CALLS" | sed 's/^apt-get install -y -qq --no-install-recommends //' |
    tr ' ' '\n' | sed '/^$/d' | sort
}
expect_installed() {
  local name="$1" want
  want="$(printf '%s\n' "${@:2}" | sed '/^$/d' | sort)"
  local got
  got="$(installed)"
  if [ "$got" != "$want" ]; then
    fail "$name: installed [$(echo $got)], expected [$(echo $want)]"
  else
    passed=$((passed + 1))
  fi
}

# Everything present: no package list is fetched, nothing installed, and dpkg is asked once for
# all the packages (a query a package takes seconds, on every make target).
if run "all present" 0 "" build bench fuzz display format; then
  if [ -s "$CALLS" ]; then fail "all present: called $(cat "$CALLS")"; else passed=$((passed + 1)); fi
  if [ "$(wc -l <"$QUERIES")" -eq 1 ]; then passed=$((passed + 1)); else fail "all present: $(wc -l <"$QUERIES") queries"; fi
fi

# Only what is missing is installed, after one list update: a package dpkg does not know, one it
# knows as not installed (purged), one removed with its configuration left, one unpacked but not
# configured; present ones, a held one among them, are skipped.
statuses=$'python3 none\ncmake unknown ok not-installed\nxauth deinstall ok config-files\nclang install ok unpacked\nxvfb hold ok installed\n'
if run "some missing" 0 "$statuses" build fuzz display format; then
  expect_installed "some missing" python3 cmake xauth clang
  [ "$(grep -c '^apt-get update' "$CALLS")" -eq 1 ] || fail "some missing: no single list update"
  [ "$(head -1 "$CALLS")" = "apt-get update -qq" ] || fail "some missing: install before update"
fi

# A fresh machine: no SET is the build set alone, python3 among it; each other set adds its own
# (the benchmarks' libraries come with the bench set only, never with the build's).
fresh=""
for p in python3 g++ cmake qt6-base-dev libbenchmark-dev libpcre2-dev clang libclang-rt-dev xvfb xauth clang-format; do
  fresh+="$p none"$'\n'
done
if run "fresh, no set" 0 "$fresh"; then
  expect_installed "fresh, no set" python3 g++ cmake qt6-base-dev
fi
if run "fresh, bench" 0 "$fresh" bench; then
  expect_installed "fresh, bench" libbenchmark-dev libpcre2-dev
fi
if run "fresh, fuzz" 0 "$fresh" fuzz; then
  expect_installed "fresh, fuzz" clang libclang-rt-dev
fi
if run "fresh, display" 0 "$fresh" display; then
  expect_installed "fresh, display" xvfb xauth
fi
if run "fresh, format" 0 "$fresh" format; then
  expect_installed "fresh, format" clang-format
fi

# Not root: the update and the install go through sudo.
FAKE_UID=1000
if run "not root" 0 $'xvfb none\n' display; then
  if [ "$(grep -c '^sudo$' "$CALLS")" -eq 2 ]; then passed=$((passed + 1)); else fail "not root: $(cat "$CALLS")"; fi
fi
FAKE_UID=0

# An unknown set is refused before anything is looked at or installed.
if run "unknown set" 2 $'xvfb none\n' display displya; then
  if [ -s "$CALLS" ]; then fail "unknown set: called $(cat "$CALLS")"; else passed=$((passed + 1)); fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
