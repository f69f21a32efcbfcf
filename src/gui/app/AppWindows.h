#pragma once

class TFAbout;
class TFBoot;
class TFDALI_Access;
class TFHistory;
class TFNew_Project;
class TFOverview;
class TFOpenConf;
class TFParGen;
class TFProject_Notes;
class TFSoftOptions;

// The windows the main window shows, created once at start in this order after the main window.
// A window not yet part of the program stays null.
struct AppWindows {
  TFNew_Project *New_Project = nullptr;
  TFOpenConf *OpenConf = nullptr;
  TFAbout *About = nullptr;
  TFSoftOptions *SoftOptions = nullptr;
  TFParGen *ParGen = nullptr;
  TFDALI_Access *DALI_Access = nullptr;
  TFBoot *Boot = nullptr;
  TFProject_Notes *Project_Notes = nullptr;
  TFHistory *History = nullptr;
  TFOverview *Overview = nullptr;
};
