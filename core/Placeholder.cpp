/*
 * Holds one file-local integer; the attribute prevents a warning about its disuse.
 */
namespace {
[[maybe_unused]] int placeholder;
}
