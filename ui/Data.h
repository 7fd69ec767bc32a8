// The entries of the level list: one RowData per row of level cells, then one FooterData for the
// promotion cell. Views tell them apart by their type.
#pragma once

class Data {
  public:
    virtual ~Data() = default;
};

class RowData : public Data {
  public:
    int idRow = 0;  // the row's number, counted from 1
};

class FooterData : public Data {};
