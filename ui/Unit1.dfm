object frmMain: TfrmMain
  Left = 0
  Top = 0
  Caption = 'Vitrolux'
  ClientHeight = 319
  ClientWidth = 572
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  OldCreateOrder = False
  Position = poMainFormCenter
  AlphaBlend = True
  OnCreate = FormCreate
  DesignSize = (
    572
    319)
  PixelsPerInch = 96
  TextHeight = 13
  object lblDescription: TLabel
    Left = 6
    Top = 8
    Width = 547
    Height = 50
    Alignment = taCenter
    Caption = 'This program tests the effect of changing the AlphaBlend (modifying the Alpha Channel) of a Windows form.'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -21
    Font.Name = 'Tahoma'
    Font.Style = []
    ParentFont = False
    WordWrap = True
  end
  object lblDesc: TLabel
    Left = 431
    Top = 182
    Width = 128
    Height = 39
    Caption = 'This button only affects AeroGlass while the app is running!'
    WordWrap = True
  end
  object sWebLabel1: TsWebLabel
    Left = 16
    Top = 298
    Width = 387
    Height = 13
    Anchors = [akLeft, akBottom]
    Caption = 'Vitrolux by Example Software - www.example.com'
    ParentFont = False
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clNavy
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = [fsUnderline]
    HoverFont.Charset = DEFAULT_CHARSET
    HoverFont.Color = clWindowText
    HoverFont.Height = -11
    HoverFont.Name = 'Tahoma'
    HoverFont.Style = []
    URL = 'https://www.example.com/'
  end
  object sWebLabel2: TsWebLabel
    Left = 468
    Top = 298
    Width = 86
    Height = 13
    Hint = 'Click here for more information on this test and DAW optimization'
    Anchors = [akLeft, akBottom]
    Caption = 'Click for more info'
    ParentFont = False
    ParentShowHint = False
    ShowHint = True
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clNavy
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = [fsUnderline]
    HoverFont.Charset = DEFAULT_CHARSET
    HoverFont.Color = clWindowText
    HoverFont.Height = -11
    HoverFont.Name = 'Tahoma'
    HoverFont.Style = []
    URL = 'https://www.example.com/daw_optimization.html'
  end
  object btnRunTest: TButton
    Left = 431
    Top = 92
    Width = 123
    Height = 36
    Caption = 'Run Test'
    TabOrder = 0
    OnClick = btnRunTestClick
  end
  object btnClose: TButton
    Left = 431
    Top = 249
    Width = 123
    Height = 32
    Caption = 'Close'
    TabOrder = 1
    OnClick = btnCloseClick
  end
  object btnSwitchAero: TButton
    Left = 431
    Top = 149
    Width = 123
    Height = 35
    Hint = 'This button will turn AeroGlass ON or OFF.'#13#10'Any changes made to the system will be undone when the application closes.'
    Caption = 'Turn Aero off'
    ParentShowHint = False
    ShowHint = True
    TabOrder = 2
    WordWrap = True
    OnClick = btnSwitchAeroClick
  end
  object mmo1: TsMemo
    Left = 16
    Top = 112
    Width = 353
    Height = 169
    Anchors = [akLeft, akTop, akBottom]
    Lines.Strings = (
      'mmo1')
    ScrollBars = ssVertical
    TabOrder = 3
    BoundLabel.Active = True
    BoundLabel.Caption = 'Test Results:'
    BoundLabel.Indent = 0
    BoundLabel.Font.Charset = DEFAULT_CHARSET
    BoundLabel.Font.Color = clWindowText
    BoundLabel.Font.Height = -11
    BoundLabel.Font.Name = 'Tahoma'
    BoundLabel.Font.Style = []
    BoundLabel.Layout = sclTopLeft
    BoundLabel.MaxWidth = 0
    BoundLabel.UseSkinColor = True
    SkinData.SkinSection = 'EDIT'
  end
end
