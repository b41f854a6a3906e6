#pragma once

// The names of the front panel's page and control ids. The control table
// holds them as numbers; code everywhere else uses these names.
//
// Id ranges: 1000 to 2000 processing parameters (unit parameter id - 1000),
// 400 to 449 input, output and system parameters (id - 400), 450 to 499
// meters (id - 450), 600 to 799 pages and actions, 0 a decoration.

#include <array>

namespace tarvo::page_id {

inline constexpr int Base = 0;     // the bottom strip: main-menu button and volume
inline constexpr int Meters = 601; // the meters pane
inline constexpr int MainMenu = 609;
// The top-level pages; each main-menu button carries the id of its page.
inline constexpr int Process = 602;
inline constexpr int Input = 603;
inline constexpr int Encoding = 604; // not in AM style
inline constexpr int Preset = 605;
inline constexpr int Schedule = 606;
inline constexpr int Output = 607;
inline constexpr int System = 608;
// Sub-pages, opened by the button of the same id.
inline constexpr int RenameDeletePresets = 695; // from the "Modify" button of the preset page
inline constexpr int ScheduleEditor = 674;      // from "New" (and "Modify") of the schedule page
// The processing-block pages, each in a window of its own, opened by the
// button of the same id on the process page.
inline constexpr int WidebandAgc = 630;
inline constexpr int AgcCrossover = 631;
inline constexpr int LowBandAgc = 633;
inline constexpr int HighBandAgc = 636;
inline constexpr int AgcMixer = 637;
inline constexpr int Enhancers = 638;
inline constexpr int LimitersCrossover = 639;
inline constexpr int SuperLowLimiter = 640;
inline constexpr int LowLimiter = 641;
inline constexpr int MidLimiter = 642;
inline constexpr int HighLimiter = 644;
inline constexpr int SuperHighLimiter = 645;
inline constexpr int LimitersMixer = 646;
inline constexpr int Clippers = 647;
// Every processing-block page id lies in this range (not every id in it is a page).
inline constexpr int FirstBlock = WidebandAgc;
inline constexpr int LastBlock = Clippers;
// Every processing-block page.
inline constexpr std::array<int, 14> Blocks{WidebandAgc, AgcCrossover,      LowBandAgc,      HighBandAgc, AgcMixer,
                                            Enhancers,   LimitersCrossover, SuperLowLimiter, LowLimiter,  MidLimiter,
                                            HighLimiter, SuperHighLimiter,  LimitersMixer,   Clippers};

} // namespace tarvo::page_id

namespace tarvo::control_id {

// The bottom strip.
inline constexpr int MainMenuButton = 609; // "Return to Main Menu", opens page_id::MainMenu
inline constexpr int Volume = 417;         // headphone volume
// "Return to prior screen", on every sub-page and processing-block page.
inline constexpr int ReturnButton = 612;

// The ranges of the parameter ids.
inline constexpr int FirstProcessingParameter = 1000;
inline constexpr int LastProcessingParameter = 2000;
inline constexpr int FirstSystemParameter = 400;
inline constexpr int LastSystemParameter = 449;

// Meters: the pane's level bars, gain-reduction columns and bands, and the
// gain meter of each AGC band and limiter window.
inline constexpr int FirstMeter = 450;
inline constexpr int LastMeter = 499;
inline constexpr int InputMeterLeft = 450;
inline constexpr int InputMeterRight = 451;
inline constexpr int OutputMeterLeft = 452;
inline constexpr int OutputMeterRight = 453;
inline constexpr int GainMeterWideband = 454;
inline constexpr int GainMeterLow = 455;
inline constexpr int GainMeterHigh = 456;
inline constexpr int BandMeterSuperLow = 460;
inline constexpr int BandMeterLow = 461;
inline constexpr int BandMeterMid = 462;
inline constexpr int BandMeterHigh = 463;
inline constexpr int BandMeterSuperHigh = 464;
inline constexpr int BandMeterClip = 466;
inline constexpr int LowBandAgcMeter = 470;
inline constexpr int HighBandAgcMeter = 471;
inline constexpr int SuperLowLimiterMeter = 472;
inline constexpr int LowLimiterMeter = 473;
inline constexpr int MidLimiterMeter = 474;
inline constexpr int HighLimiterMeter = 475;
inline constexpr int SuperHighLimiterMeter = 476;

// Input page ("IN").
inline constexpr int InputGainLeft = 403;
inline constexpr int InputGainRight = 404;
inline constexpr int MasterDrive = 434;
inline constexpr int InputSource = 401;
inline constexpr int PreEmphasis = 412; // FM only
inline constexpr int PhaseRotator = 437;
inline constexpr int HighPassFilter = 429;
inline constexpr int InputMode = 425;
inline constexpr int InvertBoth = 422;

// Output page ("OUT").
inline constexpr int OutputLevelLeft = 405;
inline constexpr int OutputLevelRight = 406;
inline constexpr int DeEmphasis = 411;       // FM only
inline constexpr int Bs412Frame = 742;       // FM only: "ITU BS-412 Multiplex"
inline constexpr int PowerLimiter = 435;     // FM only
inline constexpr int Bs412OnOff = 433;       // FM only: switching on asks first
inline constexpr int AsymmetricMod = 438;    // AM only
inline constexpr int TiltEq = 427;           // AM only
inline constexpr int TiltFrequency = 428;    // AM only
inline constexpr int LowPassFrequency = 431; // AM only
inline constexpr int Polarity = 439;         // AM only

// Encoding page.
inline constexpr int CompositeOutput1 = 408;
inline constexpr int CompositeOutput2 = 421;
inline constexpr int ScaLevel = 407;
inline constexpr int PilotInjection = 409;
inline constexpr int PilotPhase = 410;
inline constexpr int Separation = 418;

// Preset page.
inline constexpr int PresetList = 705;
inline constexpr int ChooseButton = 696;
inline constexpr int ModifyPresetsButton = 695; // opens page_id::RenameDeletePresets
inline constexpr int SaveCurrentButton = 659;
inline constexpr int SaveCurrentAsButton = 660;
inline constexpr int CompareButton = 692;

// "Rename and Delete presets" page.
inline constexpr int UserPresetList = 710;
inline constexpr int RenameButton = 670;
inline constexpr int DeleteButton = 671;

// Schedule page.
inline constexpr int DaypartList = 708;
inline constexpr int NewDaypartButton = 674; // opens page_id::ScheduleEditor
inline constexpr int ModifyDaypartButton = 675;
inline constexpr int RemoveDaypartButton = 676;
inline constexpr int LoadScheduleButton = 673;
inline constexpr int SaveScheduleButton = 672;
inline constexpr int AutomationState = 420; // "Current State"

// "Modify schedule" page: the days, the start and end times (hour, the
// minute's and second's digits, am/pm), the preset, the scripts.
inline constexpr int DaySpinner = 677;
inline constexpr int StartHour = 678;
inline constexpr int StartMinuteTens = 679;
inline constexpr int StartMinuteUnits = 680;
inline constexpr int StartSecondTens = 722;
inline constexpr int StartSecondUnits = 723;
inline constexpr int StartAmPm = 681;
inline constexpr int EndHour = 682;
inline constexpr int EndMinuteTens = 683;
inline constexpr int EndMinuteUnits = 684;
inline constexpr int EndSecondTens = 724;
inline constexpr int EndSecondUnits = 725;
inline constexpr int EndAmPm = 685;
inline constexpr int DaypartPresetList = 686;
inline constexpr int ScriptsButton = 726;
inline constexpr int PresetBox = 727; // "Preset": the daypart chooses a preset
inline constexpr int ScriptHolder = 728;
inline constexpr int StoreDaypartButton = 687; // "Add/Modify"
inline constexpr int CancelDaypartButton = 688;

// System page.
inline constexpr int PortBaud = 424;
inline constexpr int CurrentTime = 701;
inline constexpr int CurrentDate = 700;
inline constexpr int AboutButton = 658;
inline constexpr int LoadSystemButton = 664;
inline constexpr int SaveSystemButton = 665;

// "Wideband AGC" window.
inline constexpr int WidebandAgcDrive = 1662;
inline constexpr int WidebandAttack = 1664;
inline constexpr int WidebandRelease = 1665;
inline constexpr int WidebandMakeUpGain = 1667;
inline constexpr int WidebandGateThreshold = 1675;
inline constexpr int WidebandRtpSpeed = 1670;
inline constexpr int WidebandAgcEngage = 436; // engage or bypass
inline constexpr int WidebandRtpLevel = 1669;

// "AGC Crossover" window.
inline constexpr int AgcLowDrive = 1746;
inline constexpr int AgcHighDrive = 1761;

// "Low Band AGC" window.
inline constexpr int LowBandAttack = 1748;
inline constexpr int LowBandRelease = 1749;
inline constexpr int LowBandMakeUpGain = 1751;
inline constexpr int LowBandGateThreshold = 1757;
inline constexpr int LowBandRtpSpeed = 1754;
inline constexpr int LowBandRtpLevel = 1753;

// "High Band AGC" window.
inline constexpr int HighBandAttack = 1763;
inline constexpr int HighBandRelease = 1764;
inline constexpr int HighBandMakeUpGain = 1766;
inline constexpr int HighBandGateThreshold = 1772;
inline constexpr int HighBandRtpSpeed = 1769;
inline constexpr int HighBandRtpLevel = 1768;

// "AGC Mixer" window.
inline constexpr int AgcMixLow = 1781;
inline constexpr int AgcMixHigh = 1782;

// "Enhancers" window.
inline constexpr int DeepBass = 1791;
inline constexpr int PhatBass = 1792;
inline constexpr int Warmth = 1793;
inline constexpr int StereoExpansion = 1684;

// "Limiters Crossover" window.
inline constexpr int SuperLowDrive = 1801;
inline constexpr int LowDrive = 1821;
inline constexpr int MidDrive = 1841;
inline constexpr int HighDrive = 1861;
inline constexpr int SuperHighDrive = 1901;
inline constexpr int HfEq = 1354; // AM only

// The five limiter windows.
inline constexpr int SuperLowAttack = 1803;
inline constexpr int SuperLowRelease = 1804;
inline constexpr int SuperLowHoldThreshold = 1811;
inline constexpr int SuperLowLimitThreshold = 1805;
inline constexpr int LowAttack = 1823;
inline constexpr int LowRelease = 1824;
inline constexpr int LowHoldThreshold = 1831;
inline constexpr int LowLimitThreshold = 1825;
inline constexpr int MidAttack = 1843;
inline constexpr int MidRelease = 1844;
inline constexpr int MidHoldThreshold = 1851;
inline constexpr int MidLimitThreshold = 1845;
inline constexpr int HighAttack = 1863;
inline constexpr int HighRelease = 1864;
inline constexpr int HighHoldThreshold = 1871;
inline constexpr int HighLimitThreshold = 1865;
inline constexpr int SuperHighAttack = 1903;
inline constexpr int SuperHighRelease = 1904;
inline constexpr int SuperHighHoldThreshold = 1911;
inline constexpr int SuperHighLimitThreshold = 1905;

// "Limiters Mixer" window.
inline constexpr int LimiterMixSuperLow = 1921;
inline constexpr int LimiterMixLow = 1922;
inline constexpr int LimiterMixMid = 1923;
inline constexpr int LimiterMixHigh = 1924;
inline constexpr int LimiterMixSuperHigh = 1926;

// "Clippers" window.
inline constexpr int BassClipThreshold = 1927;
inline constexpr int ClipperDrive = 1941;
inline constexpr int ClipperSilk = 1943;    // FM only
inline constexpr int CompositeDrive = 1961; // FM only

} // namespace tarvo::control_id
