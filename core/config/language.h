#pragma once

namespace korvane {

// The language of the engineer's texts. English is the key language; Russian the one translation.
enum class Language { English, Russian };

}  // namespace korvane
