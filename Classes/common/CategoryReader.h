#pragma once

#include <string>
#include <vector>

// Where the pictures of a decoration category live: the list's icons in "icon_category/",
// the pictures put on the food in "category/", both numbered from 0.
class CategoryReader {
  public:
    // "category/<name>/<name><i>.png", or the ".jpg" of that name when there is no ".png".
    static std::string getCategoryPath(const std::string& name, size_t index);
    // One icon per file of the category's icon folder.
    static std::vector<std::string> getIconPath(const std::string& name);
};
