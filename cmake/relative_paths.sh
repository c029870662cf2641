#!/bin/sh
# The compiler's and the linker's launcher in the Windows builds: runs COMMAND with every path
# under the source tree given relative to the build folder, where the build runs it.
#   relative_paths.sh TREE/ TREE_FROM_BUILD/ COMMAND [ARGUMENTS...]
# clang writes its command line into each object's CodeView, and lld its own into the PDB: with
# absolute paths there, two builds of one commit in two places would give two PDBs.
# Plain POSIX sh: a build of the products alone has no other shell.
tree=$1
relative=$2
shift 2
count=$#
for argument; do
  case $argument in
    "$tree"*) argument=$relative${argument#"$tree"} ;;
    -I"$tree"*) argument=-I$relative${argument#-I"$tree"} ;;
  esac
  set -- "$@" "$argument"
done
shift "$count"
exec "$@"
