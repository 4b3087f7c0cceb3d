# Helper of the benchmark scripts (sourced): a fresh machine for one run.

# fresh_machine BIN_DIR WORK_DIR: empties WORK_DIR and sets up a machine in WORK_DIR/machine with the
# qmx4 of BIN_DIR; QMX4_MACHINE names it from then on.
fresh_machine() {
  rm -rf "$2"
  mkdir -p "$2"
  export QMX4_MACHINE=$2/machine
  "$1/qmx4" machine init >/dev/null
}
