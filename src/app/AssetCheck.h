#pragma once
// `duskkitchen --check-assets`: the tables against every cross-table rule and
// the assets they name. Prints each problem with its file, row and field.
namespace dk {
// Returns the exit code: 0 when no problem is an error, 3 otherwise.
int CheckAssets();
}
