#pragma once

#include "common/SingleInstance.h"

// The navigator's name for the process-wide instance made on first use.
template <typename T>
using SingleTon = SingleInstance<T>;
