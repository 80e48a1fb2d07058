#pragma once

#include <QStringList>

class Selection;

// The last position: the selection as the position file stores it, and back.
class LastPosition {
public:
    explicit LastPosition(Selection& selection);

    QStringList stored() const;
    // An entry that is missing or no number reads as 0.
    void setStored(const QStringList& list);

    // Reads the position file into the selection; a first start creates it empty first.
    void load();
    void save() const;
    // Writes the file only when it names another chapter page than the selection shows: an
    // untouched first run keeps its empty file, which reads as the same chapter 1, page 1.
    void saveIfChanged() const;

private:
    Selection& m_selection;
};
